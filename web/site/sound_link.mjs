// A sound's link: the fragment "#0x6A99B44C" names the state the sound is made from.

/** "0x6A99B44C": eight upper-case hex digits, as corvane-render -s reads it. */
export function stateText(state) {
  return `0x${state.toString(16).toUpperCase().padStart(8, '0')}`;
}

/** "#0x6A99B44C" */
export function stateFragment(state) {
  return `#${stateText(state)}`;
}

/**
 * What a fragment names: { state } for "#0x" and 1 to 8 hex digits, { empty: true } for no fragment,
 * { error } with a short message for anything else.
 */
export function parseFragment(fragment) {
  if (fragment === '' || fragment === '#') return { empty: true };
  const match = /^#0[xX]([0-9a-fA-F]{1,8})$/.exec(fragment);
  if (match) return { state: Number.parseInt(match[1], 16) };
  let shown = fragment;
  try {
    shown = decodeURIComponent(fragment);
  } catch {
    // Shown as it stands.
  }
  if (shown.length > 40) shown = `${shown.slice(0, 40)}…`;
  return {
    error: `The link “${shown}” names no sound, so here is a new start. A sound's link ends in a state such as #0x6A99B44C.`,
  };
}

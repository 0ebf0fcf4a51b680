// The page: the television set with Next!, Play and save..., the keys and the right button's menu of the
// desktop, a link and a history entry for every sound, offline once visited.
import { loadCorvane } from './corvane.mjs';
import { loadPicture } from './picture.mjs';
import { audioUnlocked, bufferFromWav, playBuffer, stopSound, unlockAudio } from './player.mjs';
import { parseFragment, stateFragment, stateText } from './sound_link.mjs';

const element = (id) => document.getElementById(id);
const set = element('set');
const menu = element('menu');
const ART_WIDTH = 400;
const ART_HEIGHT = 273;

let corvane = null;
let picture = null;
let current = null; // { state, voice, wav, buffer } of the sound shown; null at the silent start
let pendingPlay = false; // a sound opened by its link plays at the first press or key
let highestPosition = 0; // of the history entries this page has made
let lastMenuPress = -Infinity; // time of the last press that may open the menu

// ---- Showing and playing

function showMessage(text) {
  const message = element('message');
  message.textContent = text;
  message.hidden = !text;
}

function showLine(text) {
  element('line').textContent = text;
  document.title = text ? `${text} – Corvane` : 'Corvane';
}

// Makes the sound of `state` and shows it. A new sound moves the live sequence on to the state it
// leaves; a sound made again from a link or the history leaves the sequence where it was, so the next
// new sound is the one it would have been.
function showSound(state, movesOn) {
  const sound = corvane.render(state);
  picture.setSamples(sound.samples);
  if (movesOn) picture.seed(sound.endState);
  picture.repaint();
  current = { state, voice: sound.voice, wav: corvane.wav(state), buffer: null };
  showLine(`${stateText(state)} ${sound.voice}`);
}

function showSilentStart() {
  current = null;
  picture.setSamples(new Float64Array(44100));
  picture.repaint();
  showLine('');
}

function play() {
  // Before the first press or key the browser allows no sound: it plays then.
  pendingPlay = current !== null && !audioUnlocked();
  if (!current || pendingPlay) return;
  current.buffer ??= bufferFromWav(current.wav);
  playBuffer(current.buffer);
}

// ---- Commands

function position() {
  return history.state?.position ?? 0;
}

function next() {
  stopSound();
  const state = picture.liveState();
  showSound(state, true);
  const entry = { position: position() + 1, lowest: history.state?.lowest ?? 1 };
  highestPosition = entry.position;
  history.pushState(entry, '', stateFragment(state));
  play();
}

function showFromAddress(playIt) {
  const link = parseFragment(location.hash);
  if (link.state !== undefined) {
    stopSound();
    showSound(link.state, false);
    if (playIt) play();
  } else {
    stopSound();
    showSilentStart();
    if (link.error) showMessage(link.error);
  }
}

function save() {
  if (!current) {
    showMessage('There is no sound to save yet: press Next! to make one.');
    return;
  }
  const url = URL.createObjectURL(new Blob([current.wav], { type: 'audio/wav' }));
  const anchor = document.createElement('a');
  anchor.href = url;
  anchor.download = `corvane-${stateText(current.state).slice(2).toLowerCase()}.wav`;
  document.body.append(anchor);
  anchor.click();
  anchor.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

async function copyText(text, what) {
  try {
    await navigator.clipboard.writeText(text);
  } catch (error) {
    showMessage(`Could not copy the ${what}: ${error.message}`);
  }
}

const commands = {
  next,
  play,
  save,
  stop: stopSound,
  previous() {
    if (position() > (history.state?.lowest ?? 1)) history.back();
  },
  forward() {
    history.forward();
  },
  'copy-state'() {
    if (current) copyText(stateText(current.state), 'state');
  },
  'copy-link'() {
    if (current) copyText(new URL(stateFragment(current.state), location.href).href, 'link');
  },
};

function run(name) {
  closeMenu();
  showMessage('');
  commands[name]();
}

// ---- The right button's menu

function openMenu(x, y) {
  const item = (name) => menu.querySelector(`[data-command="${name}"]`);
  for (const name of ['play', 'save', 'copy-state', 'copy-link']) item(name).disabled = !current;
  item('previous').disabled = position() <= (history.state?.lowest ?? 1);
  item('forward').disabled = position() >= highestPosition;
  item('copy-state').textContent = current ? `Copy state ${stateText(current.state)}` : 'Copy state';
  menu.hidden = false;
  const width = menu.offsetWidth;
  const height = menu.offsetHeight;
  menu.style.left = `${Math.max(0, Math.min(x, innerWidth - width))}px`;
  menu.style.top = `${Math.max(0, Math.min(y, innerHeight - height))}px`;
  menu.querySelector('button:not(:disabled)')?.focus();
}

function closeMenu() {
  if (menu.hidden) return;
  menu.hidden = true;
  if (menu.contains(document.activeElement)) document.activeElement.blur();
}

function moveMenuFocus(step) {
  const items = [...menu.querySelectorAll('button:not(:disabled)')];
  const at = items.indexOf(document.activeElement);
  items[(at + step + items.length) % items.length]?.focus();
}

// ---- Input

function keyCommand(event) {
  const control = event.ctrlKey || event.metaKey;
  if (event.altKey) return null;
  if (control) {
    if (event.key === 's' || event.key === 'S') return 'save';
    if ((event.key === 'c' || event.key === 'C') && !String(getSelection())) return 'copy-state';
    return null;
  }
  switch (event.key) {
    case ' ':
      return 'play';
    case 'Enter':
    case 'n':
    case 'N':
      return 'next';
    case 'ArrowLeft':
      return 'previous';
    case 'ArrowRight':
      return 'forward';
    default:
      return null;
  }
}

function onGesture(event) {
  unlockAudio();
  if (!pendingPlay) return;
  // The first press or key plays the linked sound, unless it asks for another one anyway.
  const name = event.type === 'keydown' ? keyCommand(event) : event.target.closest?.('[id], [data-command]')?.id;
  if (name !== 'next' && event.target.dataset?.command !== 'next') play();
}

function onKey(event) {
  if (!menu.hidden) {
    if (event.key === 'Escape') closeMenu();
    else if (event.key === 'ArrowDown') moveMenuFocus(1);
    else if (event.key === 'ArrowUp') moveMenuFocus(-1);
    else return;
    event.preventDefault();
    return;
  }
  // A focused button answers Space and Return itself.
  if ((event.key === ' ' || event.key === 'Enter') && event.target instanceof HTMLButtonElement) return;
  const name = keyCommand(event);
  if (!name || !corvane) return;
  event.preventDefault();
  run(name);
}

function fitToWindow() {
  const dpr = devicePixelRatio || 1;
  const room = Math.min((innerWidth - 16) / ART_WIDTH, (innerHeight - 100) / ART_HEIGHT);
  // Whole device pixels per art pixel, so every art pixel is drawn alike, unless that would waste more
  // than a sixth of the room (a small screen); pixelated scaling keeps the edges hard either way.
  const fit = Math.max(room * dpr, 0.25);
  const devicePixels = Math.floor(fit) >= 1 && Math.floor(fit) / fit >= 5 / 6 ? Math.floor(fit) : fit;
  document.documentElement.style.setProperty('--scale', String(devicePixels / dpr));
}

function wireInput() {
  for (const name of ['next', 'play', 'save']) element(name).addEventListener('click', () => run(name));
  element('close').addEventListener('click', () => run('stop'));
  menu.addEventListener('click', (event) => {
    const name = event.target.closest('button')?.dataset.command;
    if (name) run(name);
  });
  document.addEventListener('pointerdown', onGesture, true);
  document.addEventListener('keydown', onGesture, true);
  document.addEventListener('keydown', onKey);
  document.addEventListener('pointerdown', (event) => {
    if (event.button === 2 || event.ctrlKey) lastMenuPress = performance.now();
    if (!menu.contains(event.target)) closeMenu();
  });
  document.addEventListener('contextmenu', (event) => {
    if (event.target.closest('.line, .message') || menu.contains(event.target)) return;
    event.preventDefault();
    if (!corvane) return;
    // From the keyboard (menu key, Shift+F10) the menu opens over the set; from a press, at the pointer.
    const rect = set.getBoundingClientRect();
    const fromPress = performance.now() - lastMenuPress < 2000;
    openMenu(fromPress ? event.clientX : rect.left + rect.width / 3, fromPress ? event.clientY : rect.top + rect.height / 3);
  });
  addEventListener('blur', closeMenu);
  addEventListener('popstate', () => {
    closeMenu();
    showMessage('');
    highestPosition = Math.max(highestPosition, position());
    showFromAddress(true);
  });
  addEventListener('resize', fitToWindow);
}

async function start() {
  fitToWindow();
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});
  try {
    [corvane, picture] = await Promise.all([loadCorvane(), loadPicture(element('screen'))]);
  } catch (error) {
    showMessage(`Corvane could not start in this browser: ${error.message}`);
    return;
  }
  wireInput();
  // The first picture takes its draws before the generator is seeded from the clock, as on the desktop.
  const link = parseFragment(location.hash);
  if (link.state !== undefined) {
    showSound(link.state, false);
    pendingPlay = true;
  } else {
    picture.repaint();
  }
  picture.seed(Date.now() >>> 0);
  if (link.error) {
    showMessage(link.error);
    history.replaceState(history.state, '', location.pathname + location.search);
  }
  if (history.state?.position === undefined) {
    history.replaceState({ position: 0, lowest: link.state !== undefined ? 0 : 1 }, '');
  }
  highestPosition = position();
  performance.mark('corvane-first-trace');
  document.documentElement.dataset.ready = 'true';
  picture.startIdleRepaint();
}

start();

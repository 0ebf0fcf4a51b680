// The page: the television set with Next!, Play and save..., the keys and the right button's menu of the
// desktop (more of a voice, the playback volume), a link and a history entry for every sound, offline
// once visited.
import { loadCorvane } from './corvane.mjs';
import { loadPicture } from './picture.mjs';
import { audioUnlocked, bufferFromWav, playBuffer, playOnWith, stopSound, unlockAudio } from './player.mjs';
import { parseFragment, stateFragment, stateText } from './sound_link.mjs';

const element = (id) => document.getElementById(id);
const set = element('set');
const menu = element('menu');
const voicesItem = element('voices-item');
const voicesMenu = element('voices');
const ART_WIDTH = 400;
const ART_HEIGHT = 273;

let corvane = null;
let picture = null;
let current = null; // { state, voice, wav, played } of the sound shown; null at the silent start
let volume = 0; // the playback volume's level (picture.volume): 0 dB at every visit's start, never stored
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
  current = { state, voice: sound.voice, wav: corvane.wav(state), played: null };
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
  // The buffer at the volume of its last play, made again at another.
  const gain = picture.volume.gain(volume);
  if (current.played?.gain !== gain) current.played = { gain, buffer: bufferFromWav(current.wav, gain) };
  playBuffer(current.played.buffer);
}

// A volume change plays from the next play on, and the sound that plays goes on at the new level.
function setVolume(level) {
  volume = level;
  picture.showVolume(level);
  element('volume').textContent = `Volume ${picture.volume.figure(level)}`;
  const gain = picture.volume.gain(level);
  if (current && audioUnlocked()) playOnWith((frame) => bufferFromWav(current.wav, gain, frame));
}

function voiceTitle(name) {
  return picture.voices.find((voice) => voice.name === name).title;
}

// ---- Commands

function position() {
  return history.state?.position ?? 0;
}

// A new sound from `state`, which the live sequence has reached: shown, named in the address and played.
function makeNew(state) {
  stopSound();
  showSound(state, true);
  const entry = { position: position() + 1, lowest: history.state?.lowest ?? 1 };
  highestPosition = entry.position;
  history.pushState(entry, '', stateFragment(state));
  play();
}

function next() {
  makeNew(picture.liveState());
}

// The next sound of `voice` in the live sequence, as if Next! had been pressed until that voice came up:
// the sounds before it are walked by their draws alone, and the sequence goes on from the one made.
function nextOf(voice) {
  let found;
  try {
    found = corvane.find(picture.liveState(), voice);
  } catch (error) {
    showMessage(`No ${voiceTitle(voice)} sound: ${error.message.replace(/^corvane\.find: /, '')}.`);
    return;
  }
  makeNew(found.state);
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
  more() {
    if (current) nextOf(current.voice);
  },
  'next-of': nextOf,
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
  'volume-up'() {
    setVolume(picture.volume.louder(volume));
  },
  'volume-down'() {
    setVolume(picture.volume.quieter(volume));
  },
  mute() {
    setVolume(picture.volume.muteToggled(volume));
  },
};

// The commands that make a new sound: a linked sound waiting for the first press does not play first.
const MAKES_A_SOUND = new Set(['next', 'more', 'next-of']);
const MODIFIER_KEYS = new Set(['Shift', 'Control', 'Alt', 'Meta', 'AltGraph', 'CapsLock']);

// `voice`: the voice name 'next-of' makes.
function run(name, voice) {
  closeMenu();
  showMessage('');
  commands[name](voice);
}

// ---- The right button's menu

// The enabled items of the menu or of its "Next sound of", in order.
function itemsOf(list) {
  return [...list.querySelectorAll(':scope > button:not(:disabled), :scope > [role="none"] > button:not(:disabled)')];
}

function fillVoicesMenu() {
  for (const { name, title } of picture.voices) {
    const button = document.createElement('button');
    button.type = 'button';
    button.setAttribute('role', 'menuitem');
    button.dataset.command = 'next-of';
    button.dataset.voice = name;
    button.textContent = title;
    voicesMenu.append(button);
  }
}

function openMenu(x, y) {
  const item = (name) => menu.querySelector(`[data-command="${name}"]`);
  for (const name of ['more', 'play', 'save', 'copy-state', 'copy-link']) item(name).disabled = !current;
  item('previous').disabled = position() <= (history.state?.lowest ?? 1);
  item('forward').disabled = position() >= highestPosition;
  item('copy-state').textContent = current ? `Copy state ${stateText(current.state)}` : 'Copy state';
  item('more').textContent = current ? `More like this (${voiceTitle(current.voice)})` : 'More like this';
  showVoices(false);
  menu.hidden = false;
  const width = menu.offsetWidth;
  const height = menu.offsetHeight;
  menu.style.left = `${Math.max(0, Math.min(x, innerWidth - width))}px`;
  menu.style.top = `${Math.max(0, Math.min(y, innerHeight - height))}px`;
  itemsOf(menu)[0]?.focus();
}

function closeMenu() {
  if (menu.hidden) return;
  menu.hidden = true;
  showVoices(false);
  if (menu.contains(document.activeElement)) document.activeElement.blur();
}

// Opens or closes "Next sound of" beside its item; closing it hands the focus back to that item.
function showVoices(shown) {
  if (shown === !voicesMenu.hidden) return;
  voicesMenu.hidden = !shown;
  voicesItem.setAttribute('aria-expanded', String(shown));
  if (!shown) {
    if (voicesMenu.contains(document.activeElement)) voicesItem.focus();
    return;
  }
  // On the right of the menu, or on its left where the window has no room; moved up where the bottom
  // has none.
  voicesMenu.classList.remove('opens-left');
  voicesMenu.style.top = '';
  if (voicesMenu.getBoundingClientRect().right > innerWidth) voicesMenu.classList.add('opens-left');
  const below = voicesMenu.getBoundingClientRect().bottom - innerHeight;
  if (below > 0) voicesMenu.style.top = `${voicesMenu.offsetTop - below}px`;
}

function openVoicesWithFocus() {
  showVoices(true);
  itemsOf(voicesMenu)[0]?.focus();
}

// Moves the focus within the list that holds it to the 'next', 'previous', 'first' or 'last' item.
function moveMenuFocus(where) {
  const items = itemsOf(voicesMenu.contains(document.activeElement) ? voicesMenu : menu);
  const at = items.indexOf(document.activeElement);
  const index = { next: at + 1, previous: at - 1 + items.length, first: 0, last: items.length - 1 }[where];
  items[index % items.length]?.focus();
}

const MENU_MOVES = { ArrowDown: 'next', ArrowUp: 'previous', Home: 'first', End: 'last' };

// The keys of the open menu: arrows, Home and End move, Right opens "Next sound of", Left and Escape
// close the innermost list. Whether the key was one of them.
function menuKey(key) {
  const inVoices = voicesMenu.contains(document.activeElement);
  if (key === 'Escape' && inVoices) showVoices(false);
  else if (key === 'Escape') closeMenu();
  else if (MENU_MOVES[key]) moveMenuFocus(MENU_MOVES[key]);
  else if (key === 'ArrowRight' && document.activeElement === voicesItem) openVoicesWithFocus();
  else if (key === 'ArrowLeft' && inVoices) showVoices(false);
  else return false;
  return true;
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
      return event.shiftKey ? 'more' : 'next';
    case 'ArrowLeft':
      return 'previous';
    case 'ArrowRight':
      return 'forward';
    case 'ArrowUp':
      return 'volume-up';
    case 'ArrowDown':
      return 'volume-down';
    case 'm':
    case 'M':
      return 'mute';
    default:
      return null;
  }
}

function onGesture(event) {
  unlockAudio();
  // A modifier alone is no key yet: Shift+Return asks for another sound.
  if (!pendingPlay || MODIFIER_KEYS.has(event.key)) return;
  // The first press or key plays the linked sound, unless it asks for another one anyway.
  const pressed = event.target.closest?.('[id], [data-command]');
  const name = event.type === 'keydown' ? keyCommand(event) : (pressed?.dataset.command ?? pressed?.id);
  if (!MAKES_A_SOUND.has(name)) play();
}

function onKey(event) {
  if (!menu.hidden) {
    if (menuKey(event.key)) event.preventDefault();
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
    const button = event.target.closest('button');
    if (button === voicesItem) openVoicesWithFocus();
    else if (button?.dataset.command) run(button.dataset.command, button.dataset.voice);
  });
  // The pointer on "Next sound of" opens it; on another item of the menu, closes it.
  menu.addEventListener('pointerover', (event) => {
    const button = event.target.closest('button');
    if (button === voicesItem) showVoices(true);
    else if (button && !voicesMenu.contains(button)) showVoices(false);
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
  fillVoicesMenu();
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

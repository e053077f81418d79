// The help: the build's HTML rendering of the help file (tools/
// render_help.py), in a panel beside the window, or on a small screen in a
// sheet over it. The game runs on while it is open (WebBackend::ShowHelp).
import {program} from './program.js';
import {fit} from './window.js';

let panel = null;

// The reader's language: Japanese for a Japanese browser, English otherwise.
function readersLanguage() {
  return navigator.language.toLowerCase().startsWith('ja') ? 'ja' : 'en';
}

// The panel's title, read aloud as its name too.
function setTitle(aside, text) {
  aside.setAttribute('aria-label', text);
  aside.querySelector('header h1').textContent = text;
}

function makePanel() {
  const aside = document.createElement('aside');
  aside.className = 'help';
  const header = document.createElement('header');
  const title = document.createElement('h1');
  const close = document.createElement('button');
  close.type = 'button';
  close.className = 'help-close';
  close.textContent = '×';
  close.title = 'Close help (Esc)';
  close.setAttribute('aria-label', 'Close help');
  close.addEventListener('click', closeHelp);
  header.append(title, close);
  const body = document.createElement('div');
  body.className = 'help-body';
  const footer = document.createElement('footer');
  const font = document.createElement('a');
  font.href = 'fonts/IPA_Font_License.txt';
  font.target = '_blank';
  font.textContent = 'Font: IPA P Gothic, IPA Font License';
  footer.append(font);
  aside.append(header, body, footer);
  document.body.append(aside);
  return aside;
}

document.addEventListener('keydown', (e) => {
  if (e.key === 'Escape' && !program.busy && panel !== null && !panel.hidden) closeHelp();
});

// words: the help windows' own words, by language (the program's one table,
// platform/HelpWords.h): {en: {title, unavailableTitle, unavailable, goesOn}, ja: {...}}.
export function showHelp(helpFile, words) {
  if (panel === null) {
    panel = makePanel();
    setTitle(panel, words[readersLanguage()].title);
  }
  panel.hidden = false;
  fit();
  loadHelp(panel, helpFile, words);
}

export function closeHelp() {
  if (panel === null) return;
  panel.hidden = true;
  fit();
}

export function removeHelp() {
  panel?.remove();
  panel = null;
}

// The help as the build rendered it: one section a language. Japanese for a
// Japanese browser, English otherwise; the links at the top of each switch.
async function loadHelp(aside, helpFile, words) {
  const body = aside.querySelector('.help-body');
  if (body.dataset.loaded === helpFile) return;
  const name = helpFile.slice(helpFile.lastIndexOf('/') + 1);
  let why = '';
  try {
    const response = await fetch(`${encodeURIComponent(name)}.html`);
    if (response.ok) {
      body.innerHTML = await response.text();
      body.dataset.loaded = helpFile;
      showLanguage(aside, words, readersLanguage());
      body.addEventListener('click', (e) => {
        const link = e.target.closest('a[href^="#"]');
        if (!link) return;
        const lang = link.getAttribute('href').slice(1);
        if (body.querySelector(`section[data-lang="${CSS.escape(lang)}"]`)) {
          e.preventDefault();
          showLanguage(aside, words, lang);
        }
      });
      return;
    }
    why = `the page answered ${response.status} ${response.statusText}`.trim();
  } catch (error) {
    why = String(error.message || error);
  }
  // The title says at a glance whether there is help to read; the reason
  // (the file and what the page answered) stays as it is.
  const said = words[readersLanguage()];
  setTitle(aside, said.unavailableTitle);
  body.textContent = '';
  const heading = document.createElement('h2');
  heading.textContent = said.unavailable;
  const problem = document.createElement('p');
  problem.textContent = `The help file ${name} cannot be shown: ${why}.`;
  const goesOn = document.createElement('p');
  goesOn.textContent = said.goesOn;
  body.append(heading, problem, goesOn);
}

// Shows lang's section, or the first; the title is in the language of the
// text below it.
function showLanguage(aside, words, lang) {
  const body = aside.querySelector('.help-body');
  const sections = [...body.querySelectorAll('section[data-lang]')];
  const shown = sections.find((s) => s.dataset.lang === lang) || sections[0];
  for (const s of sections) s.hidden = s !== shown;
  setTitle(aside, (words[shown?.dataset.lang] || words.en).title);
  body.scrollTop = 0;
}

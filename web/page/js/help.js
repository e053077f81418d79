// The help: the build's HTML rendering of the help file (tools/
// render_help.py), in a panel beside the window, or on a small screen in a
// sheet over it. The game runs on while it is open (WebBackend::ShowHelp).
import {program} from './program.js';
import {fit} from './window.js';

let panel = null;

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
// unavailable: the page for a help that cannot be read, from the program:
// {html, tokens: {heading, problem, goesOn}, problem: [before, after]}, the
// problem's sentence standing around the page's own reason.
export function showHelp(helpFile, words, unavailable) {
  if (panel === null) {
    panel = makePanel();
    setTitle(panel, words[words.reader].title);
  }
  panel.hidden = false;
  fit();
  loadHelp(panel, helpFile, words, unavailable);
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

// The help as the build rendered it: one section a language, opened in the
// reader's (words.reader, the program's choice); the links at the top of each switch.
async function loadHelp(aside, helpFile, words, unavailable) {
  const body = aside.querySelector('.help-body');
  if (body.dataset.loaded === helpFile) return;
  const name = helpFile.slice(helpFile.lastIndexOf('/') + 1);
  let why = '';
  try {
    const response = await fetch(`${encodeURIComponent(name)}.html`);
    if (response.ok) {
      body.innerHTML = await response.text();
      body.dataset.loaded = helpFile;
      showLanguage(aside, words, words.reader);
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
  const said = words[words.reader];
  setTitle(aside, said.unavailableTitle);
  body.innerHTML = unavailable.html;
  fillIn(body, [
    [unavailable.tokens.heading, said.unavailable],
    [unavailable.tokens.problem, unavailable.problem.join(why)],
    [unavailable.tokens.goesOn, said.goesOn],
  ]);
}

// Puts each text in place of its token, as text: the words and the reason
// are never read as markup. Each token is filled once, in order, so a token
// inside a filled text stays as it is.
function fillIn(root, fills) {
  const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
  const texts = [];
  while (walker.nextNode()) texts.push(walker.currentNode);
  for (const [token, text] of fills) {
    const found = texts.findIndex((n) => n.data.includes(token));
    if (found < 0) continue;
    const node = texts[found];
    const rest = node.splitText(node.data.indexOf(token));
    rest.data = rest.data.slice(token.length);
    node.after(document.createTextNode(text));
    texts.splice(0, found + 1, rest);  // the next token is looked for after this one
  }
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

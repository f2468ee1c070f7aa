"use strict";

const POLL_MILLISECONDS = 500;
const STICK_TO_BOTTOM_PIXELS = 5;
const SPAN_TAG = /(<span class='\w+'>|<\/span>)/;

const output = document.getElementById("output");
const input = document.getElementById("input");
const pause = document.getElementById("pause");

let shownText = null;
let paused = false;
let historyIndex = -1;

// Answers null when the request fails; the next poll tries again.
async function get(url) {
  try {
    const response = await fetch(url, { cache: "no-store" });
    return response.ok ? await response.text() : null;
  } catch {
    return null;
  }
}

// The app may be reached under another address than the one that it knows of itself.
function webAddress(text) {
  const download = text.match(/^http:\/\/[^/]*:(\d+)(\/download\/.*)/);
  return download && download[1] === location.port ? download[2] : text;
}

function appendLine(parent, line) {
  const web = line.indexOf("http");
  const start = web >= 0 ? web : line.indexOf(":/") - 1;
  if (start < 0) return parent.append(line);

  const link = document.createElement("a");
  link.textContent = line.slice(start);
  link.href = web >= 0 ? webAddress(link.textContent) : "file:///" + link.textContent;
  parent.append(line.slice(0, start), link);
}

// Only the console's own spans become elements: no text ever goes through the browser's parser.
function render(text) {
  const page = document.createDocumentFragment();
  let parent = page;
  for (const piece of (text + "\n\n\n\n").split(SPAN_TAG)) {
    if (piece === "</span>") {
      parent = page;
    } else if (SPAN_TAG.test(piece)) {
      parent = page.appendChild(document.createElement("span"));
      parent.className = piece.split("'")[1];
    } else {
      const plain = piece.replaceAll("&lt;", "<").replaceAll("&amp;", "&");
      plain.split(/\r\n|[\r\n]/).forEach((line, index) => {
        if (index > 0) parent.append(document.createElement("br"));
        appendLine(parent, line);
      });
    }
  }
  return page;
}

async function refresh() {
  const text = await get("console/out");
  if (text === null || text === shownText) return;
  shownText = text;
  const wasAtBottom = output.scrollHeight - output.scrollTop - output.clientHeight <= STICK_TO_BOTTOM_PIXELS;
  output.replaceChildren(render(text));
  if (wasAtBottom) output.scrollTop = output.scrollHeight;
}

async function poll() {
  if (!paused) await refresh();
  setTimeout(poll, POLL_MILLISECONDS);
}

function clearInput() {
  input.value = "";
  historyIndex = -1;
}

async function run() {
  const line = input.value;
  clearInput();
  await get("console/run?command=" + encodeURI(encodeURIComponent(line)));
  await refresh();
}

async function showHistory(index) {
  if (index < 0) return clearInput();
  const line = await get("console/commandHistory?index=" + index);
  if (!line) return;
  historyIndex = index;
  input.value = line;
}

async function complete() {
  const line = await get("console/complete?command=" + encodeURIComponent(input.value));
  if (line) input.value = line;
}

const KEYS = new Map([
  ["Enter", run],
  ["ArrowUp", () => showHistory(historyIndex + 1)],
  ["ArrowDown", () => showHistory(historyIndex - 1)],
  ["Escape", clearInput],
  ["Tab", complete],
]);

input.addEventListener("keydown", (event) => {
  if (event.isComposing || !KEYS.has(event.key)) return;
  event.preventDefault();
  KEYS.get(event.key)();
});

pause.addEventListener("click", () => {
  paused = !paused;
  pause.textContent = paused ? "Resume Updates" : "Pause Updates";
});

input.focus();
poll();

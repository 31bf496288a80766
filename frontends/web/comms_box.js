// The Communications box: every line the instrument sends, newest last, at most mostLines of
// them, in a box the user may also type into (an editable element, plain text only).
//
// A textarea holds its text as one string, so every new line re-laid out, re-painted and
// re-uploaded all of them: with serial output on, that tripled the page's work. Here the
// lines sit in blocks of BlockLines, each a <div> with one text node on a compositor layer of
// its own (page.css). A new line touches the last block and a dropped one the first; the rest
// only move. The user's edits may leave other shapes (text or <br> straight in the box, a block
// of several nodes); those are read and trimmed as well, only more slowly.
'use strict';
function createCommsBox(box, mostLines, refreshMs) {
  const BlockLines = 50;
  const pending = [];  // sent lines not yet in the box
  const returns = [];  // per line, the box's then the pending ones: sent with a closing CR
  let lineCount = 0;   // the lines the box shows
  let shownAt = -Infinity;
  let tail = null;     // the text node new lines are added to, while it is the box's last

  const isBlock = (node) => node.nodeType === Node.ELEMENT_NODE && node.localName === 'div';

  // A node's text as shown: <br> is a line break, blocks inside count as their text.
  function textOf(node) {
    if (node.nodeType === Node.TEXT_NODE) return node.data;
    if (node.localName === 'br') return '\n';
    let text = '';
    for (const child of node.childNodes) text += textOf(child);
    return text;
  }

  // The lines of one block's text. A break that ends a block holds the caret's empty line, which
  // shows only if something follows it, so the box shows one line fewer than the breaks say.
  function linesOf(text) {
    if (text.endsWith('\n')) text = text.slice(0, -1);
    return text === '' ? [] : text.split('\n');
  }

  // The box's blocks (or a copied part's), in order, as { nodes, text }: each <div>, and each
  // run of other nodes between them. Read as far as the caller goes.
  function* blocks(parent = box) {
    let run = null;
    for (let node = parent.firstChild, next; node; node = next) {
      next = node.nextSibling; // the caller may remove what it is given
      if (isBlock(node)) {
        if (run) yield run;
        run = null;
        yield { nodes: [node], text: textOf(node) };
      } else {
        run = run || { nodes: [], text: '' };
        run.nodes.push(node);
        run.text += textOf(node);
      }
    }
    if (run) yield run;
  }

  function lines() {
    return [...blocks()].flatMap((b) => linesOf(b.text));
  }

  function newBlock(text) {
    const block = document.createElement('div');
    tail = document.createTextNode(text);
    block.append(tail);
    box.append(block);
  }

  function addLines(added) {
    let next = 0;
    const block = tail && tail.parentNode;
    if (block && block.parentNode === box && box.lastChild === block &&
        block.childNodes.length === 1 && tail.length > 0 && !tail.data.endsWith('\n')) {
      const room = BlockLines - linesOf(tail.data).length;
      if (room > 0) {
        next = Math.min(room, added.length);
        tail.appendData('\n' + added.slice(0, next).join('\n'));
      }
    }
    for (; next < added.length; next += BlockLines) {
      newBlock(added.slice(next, next + BlockLines).join('\n'));
    }
    lineCount += added.length;
  }

  // Drops the oldest lines beyond mostLines. A selection or caret in the lines that stay keeps
  // its place: the text is cut with the DOM's own edits, which move it along.
  function dropOldest() {
    let excess = lineCount - mostLines;
    if (excess <= 0) return;
    returns.splice(0, excess);
    lineCount = mostLines;
    for (const b of blocks()) {
      if (excess === 0) break;
      const shown = linesOf(b.text);
      if (shown.length <= excess) {
        for (const node of b.nodes) node.remove();
        excess -= shown.length;
        continue;
      }
      const only = b.nodes.length === 1 && b.nodes[0].childNodes.length === 1 ?
        b.nodes[0].firstChild : null;
      if (only && only.nodeType === Node.TEXT_NODE) {
        let at = -1;
        for (let n = excess; n > 0; --n) at = only.data.indexOf('\n', at + 1);
        only.deleteData(0, at + 1);
      } else { // a shape the user's edits made: it becomes a plain block
        const rest = shown.slice(excess).join('\n');
        const block = document.createElement('div');
        block.append(document.createTextNode(rest));
        b.nodes[0].before(block);
        for (const node of b.nodes) node.remove();
      }
      excess = 0;
    }
  }

  // Lines the box has not shown yet go in at most every refreshMs, which still reads as each
  // frame's line appearing at once. The view follows the end only while it is there.
  function flush(now = performance.now()) {
    if (pending.length === 0 || now - shownAt < refreshMs) return;
    // Forced (now Infinity), it still counts the wait from this moment.
    shownAt = Math.min(now, performance.now());
    const following = box.scrollTop + box.clientHeight >= box.scrollHeight - 2;
    addLines(pending);
    pending.length = 0;
    dropOldest();
    if (following) box.scrollTop = box.scrollHeight;
  }

  // The selection inside the box, or the last one there while the focus is elsewhere (a menu).
  let selection = null;
  const selectionHere = () => {
    const now = getSelection();
    const range = now.rangeCount ? now.getRangeAt(0) : null;
    return range && box.contains(range.commonAncestorContainer) ? range : null;
  };
  document.addEventListener('selectionchange', () => {
    const range = selectionHere();
    if (range) selection = range.collapsed ? null : range.cloneRange();
  });

  box.addEventListener('input', () => {
    lineCount = lines().length;
    // Typed lines were never sent: they get no carriage return.
    const known = lineCount + pending.length;
    returns.length = Math.min(returns.length, known);
    while (returns.length < known) returns.push(false);
  });

  return {
    add(line, endsWithReturn) {
      pending.push(line);
      returns.push(endsWithReturn);
    },
    flush,
    // The lines, those not yet shown put in first: [{ shown (the line as the box shows it),
    // endsWithReturn (it was sent with a closing carriage return) }].
    content() {
      flush(Infinity);
      return lines().map((shown, i) => ({ shown, endsWithReturn: returns[i] === true }));
    },
    clear() {
      box.replaceChildren();
      selection = null;
      tail = null;
      lineCount = 0;
      pending.length = 0;
      returns.length = 0;
    },
    // The text selected in the box, or last selected there while the focus is elsewhere.
    selected() {
      const here = selectionHere();
      const range = here ? (here.collapsed ? null : here) : selection;
      return range ? [...blocks(range.cloneContents())].map((b) => b.text).join('\n') : '';
    },
    selectAll() {
      box.focus();
      getSelection().selectAllChildren(box);
    },
  };
}

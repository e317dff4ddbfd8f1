// @ts-check
// ui/fields: a settings field the last run could not read: marked invalid for
// assistive technology, with a line under it that says what it takes.

import { $ } from './dom.js';

// The note's id: the field's id and this.
const NOTE_SUFFIX = 'Fault';
const NOTE_CLASS = 'field-error';

function describedBy(input, id, on) {
  const ids = (input.getAttribute('aria-describedby') || '').split(/\s+/).filter((t) => t !== '' && t !== id);
  if (on) ids.push(id);
  if (ids.length) input.setAttribute('aria-describedby', ids.join(' '));
  else input.removeAttribute('aria-describedby');
}

// Marks the field id with message, or clears its mark when message is null.
export function fieldFault(id, message) {
  const input = $(id);
  const noteId = id + NOTE_SUFFIX;
  let note = $(noteId);
  if (message === null) {
    input.removeAttribute('aria-invalid');
    describedBy(input, noteId, false);
    if (note) note.remove();
    return;
  }
  if (!note) {
    note = document.createElement('p');
    note.id = noteId;
    note.className = NOTE_CLASS;
    // Under the field; a field in a row with buttons (the date) has its note under the row.
    const row = input.parentElement.classList.contains('daterow') ? input.parentElement : input;
    row.after(note);
  }
  note.textContent = message;
  input.setAttribute('aria-invalid', 'true');
  describedBy(input, noteId, true);
}

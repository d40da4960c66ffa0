// Marks the page as scripted before it is first drawn, so that the
// stylesheet shows the controls that need JavaScript and hides the notes
// that say it is off. Its own file, not an inline script: the page's
// policy runs no inline script.
"use strict";

document.documentElement.classList.add("scripted");

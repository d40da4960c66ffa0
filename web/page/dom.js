// The page as built: its elements, the examples' buttons and what the
// build wrote into it (the program's f, a and b as its first example gives
// them, the version), which every module of the page reads and none
// changes.
export const byId = (id) => document.getElementById(id);
export const presets = Array.from(document.querySelectorAll("#presets button"));
export const presetText = (button) => ({ f: button.dataset.f, a: button.dataset.a, b: button.dataset.b });
export const fileSection = (method) => byId("file-" + method);
export const FILE_NAME = (method) => "Result_" + method + ".txt";
export const PROGRAM_TEXT = presetText(presets[0]);
export const VERSION = document.documentElement.dataset.version || "";
export const sameText = (one, other) => one.f === other.f && one.a === other.a && one.b === other.b;

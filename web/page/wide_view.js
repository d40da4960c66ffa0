// Each picture's wide view, for a class reading it from a projector: the
// picture across the page's whole width, its words beneath it. A button
// beside the picture's saving buttons, named from them ("Show the split
// wide"), pressed while the view is wide.
export function addWideViews() {
  for (const save of document.querySelectorAll("button[data-save][data-format=svg]")) {
    const button = document.createElement("button");
    button.type = "button";
    button.setAttribute("aria-pressed", "false");
    button.textContent = save.textContent.replace(/^Save (.*) as SVG$/, "Show $1 wide");
    button.addEventListener("click", () => {
      const wide = button.getAttribute("aria-pressed") !== "true";
      button.setAttribute("aria-pressed", String(wide));
      save.closest(".explorer-result, .convergence, .split").classList.toggle("wide", wide);
    });
    save.parentElement.append(button);
  }
}

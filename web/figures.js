// Figures to take away: a picture of the page as an SVG file that stands
// alone (its styles written onto its elements, as the page's stylesheet
// drew them) or as a PNG drawn from that SVG, and any text as a file.
"use strict";

(function (root) {
  // The styles that decide how a picture looks, copied from the page's
  // stylesheet onto each element of the copy that is saved.
  const DRAWN = ["fill", "stroke", "stroke-width", "stroke-dasharray", "opacity", "font-size", "font-family",
    "font-weight", "visibility"];
  const SVG = "http://www.w3.org/2000/svg";

  // Hands blob to the browser as a download named name.
  function download(blob, name) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }

  const saveText = (text, name, type) => download(new Blob([text], { type }), name);

  // The picture as a standalone SVG document, on white, at scale times its
  // box in pixels.
  function standalone(svg, scale) {
    const copy = svg.cloneNode(true);
    const originals = [svg, ...svg.querySelectorAll("*")];
    const copies = [copy, ...copy.querySelectorAll("*")];
    originals.forEach((element, i) => {
      const style = getComputedStyle(element);
      for (const name of DRAWN) {
        copies[i].style.setProperty(name, style.getPropertyValue(name));
      }
    });
    const box = svg.viewBox.baseVal;
    copy.setAttribute("xmlns", SVG);
    copy.setAttribute("width", String(box.width * scale));
    copy.setAttribute("height", String(box.height * scale));
    copy.removeAttribute("style");
    copy.removeAttribute("class");
    const paper = document.createElementNS(SVG, "rect");
    for (const [name, value] of Object.entries({ x: box.x, y: box.y, width: box.width, height: box.height, fill: "#fff" })) {
      paper.setAttribute(name, String(value));
    }
    const title = copy.querySelector("title");
    copy.insertBefore(paper, title ? title.nextSibling : copy.firstChild);
    return new XMLSerializer().serializeToString(copy);
  }

  function saveSvg(svg, name) {
    saveText('<?xml version="1.0" encoding="UTF-8"?>\n' + standalone(svg, 2) + "\n", name + ".svg", "image/svg+xml");
  }

  // Drawn at three times the picture's box, for print. Resolves to true once
  // saved, false where the browser cannot draw it.
  function savePng(svg, name) {
    return new Promise((resolve) => {
      const url = URL.createObjectURL(new Blob([standalone(svg, 3)], { type: "image/svg+xml" }));
      const image = new Image();
      image.onload = () => {
        const canvas = document.createElement("canvas");
        canvas.width = image.naturalWidth;
        canvas.height = image.naturalHeight;
        canvas.getContext("2d").drawImage(image, 0, 0);
        URL.revokeObjectURL(url);
        canvas.toBlob((blob) => {
          if (blob) {
            download(blob, name + ".png");
          }
          resolve(Boolean(blob));
        }, "image/png");
      };
      image.onerror = () => {
        URL.revokeObjectURL(url);
        resolve(false);
      };
      image.src = url;
    });
  }

  root.IntegrateFigures = { download, saveText, saveSvg, savePng };
})(window);

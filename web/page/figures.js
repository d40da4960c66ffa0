// Figures to take away: a picture of the page as an SVG file that stands
// alone (its styles written onto its elements, as the page's stylesheet
// drew them), with a title line above it and its legend below, or as a PNG
// drawn from that SVG; and any text as a file.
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

const make = (name, attributes) => {
  const element = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) {
    element.setAttribute(key, String(value));
  }
  return element;
};

// A copy of element whose every part carries the styles it is drawn with.
function styledCopy(element) {
  const copy = element.cloneNode(true);
  const originals = [element, ...element.querySelectorAll("*")];
  const copies = [copy, ...copy.querySelectorAll("*")];
  originals.forEach((original, i) => {
    const style = getComputedStyle(original);
    for (const name of DRAWN) {
      copies[i].style.setProperty(name, style.getPropertyValue(name));
    }
  });
  copy.removeAttribute("style");
  copy.removeAttribute("class");
  return copy;
}

// The title cut at spaces into lines of at most 60 characters, as many
// as fit the picture's width at 11 px.
function titleLines(title) {
  const lines = [""];
  for (const word of title.split(" ")) {
    const last = lines.length - 1;
    if (lines[last] !== "" && lines[last].length + 1 + word.length > 60) {
      lines.push(word);
    } else {
      lines[last] += (lines[last] === "" ? "" : " ") + word;
    }
  }
  return lines;
}

const TITLE_LINE = 14;
const LEGEND_ROW = 16;

// The picture as a standalone SVG document, on white, at scale times its
// box's width in pixels: its title line above it, and its legend (the
// page's list beside it, each key drawn as on the page) below.
function standalone(svg, scale, title, legend) {
  const box = svg.viewBox.baseVal;
  const lines = title ? titleLines(title) : [];
  // f is in the title line: the legend's line of f is left out.
  const items = legend ? Array.from(legend.querySelectorAll("li")).filter((item) => item.getClientRects().length > 0 &&
    !item.classList.contains("legend-f")) : [];
  const top = lines.length * TITLE_LINE + (lines.length > 0 ? 8 : 0);
  const height = top + box.height + items.length * LEGEND_ROW + (items.length > 0 ? 8 : 0);
  const root = make("svg", { xmlns: SVG, viewBox: [box.x, box.y - top, box.width, height].join(" "),
    width: box.width * scale, height: height * scale, role: "img" });
  const name = svg.querySelector("title");
  if (name) {
    root.appendChild(make("title", {})).textContent = title || name.textContent;
  }
  root.appendChild(make("rect", { x: box.x, y: box.y - top, width: box.width, height, fill: "#fff" }));
  const text = (x, y, size, weight, content) => {
    const element = make("text", { x, y, "font-size": size, "font-family": "sans-serif", "font-weight": weight, fill: "#1d2330" });
    element.textContent = content;
    return root.appendChild(element);
  };
  lines.forEach((line, i) => text(box.x + 4, box.y - top + 4 + (i + 1) * TITLE_LINE - 3, 11, 600, line));
  const picture = styledCopy(svg);
  for (const [key, value] of Object.entries({ x: box.x, y: box.y, width: box.width, height: box.height })) {
    picture.setAttribute(key, String(value));
  }
  picture.removeAttribute("role");
  picture.removeAttribute("aria-labelledby");
  picture.removeAttribute("id");
  root.appendChild(picture);
  items.forEach((item, i) => {
    const y = box.y + box.height + 4 + i * LEGEND_ROW;
    const icon = item.querySelector("svg");
    if (icon) {
      const key = styledCopy(icon);
      const keyBox = icon.viewBox.baseVal;
      const width = (12 * keyBox.width) / keyBox.height;
      for (const [name, value] of Object.entries({ x: box.x + 8, y, width, height: 12 })) {
        key.setAttribute(name, String(value));
      }
      key.removeAttribute("aria-hidden");
      root.appendChild(key);
    }
    text(box.x + 32, y + 10, 10, 400, item.textContent.trim().replace(/\s+/g, " "));
  });
  return new XMLSerializer().serializeToString(root);
}

function saveSvg(svg, name, title, legend) {
  saveText('<?xml version="1.0" encoding="UTF-8"?>\n' + standalone(svg, 2, title, legend) + "\n", name + ".svg", "image/svg+xml");
}

// Drawn at three times the picture's box, for print. Resolves to true once
// saved, false where the browser cannot draw it.
function savePng(svg, name, title, legend) {
  return new Promise((resolve) => {
    const url = URL.createObjectURL(new Blob([standalone(svg, 3, title, legend)], { type: "image/svg+xml" }));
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

export { download, saveText, saveSvg, savePng };

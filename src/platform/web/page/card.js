// The page's own screen after the game ends or when it cannot start, drawn
// as the game draws its captions: on the intro's sky, hills and name (the
// loading screen's backdrop), in the game's font and colours (look.json),
// at the text screen's 640 x 400, scaled crisply with the picture's 4:3.
const CardWidth = 640, CardHeight = 400;
const TextLeft = 16, TextTop = 140, TextBottom = 334; // where words may stand

// drawn(shown) hears of every drawing: its words, and whether the backdrop
// was in it yet.
function makeCard(canvas, look, drawn) {
  const context = canvas.getContext('2d');
  const font = decodeBase64(look.font);
  const glyphCount = font.length / 16;
  const ink = colourOf(look.ink);
  const ramps = {
    cream: look.cream.map(colourOf),
    gold: look.gold.map(colourOf),
  };
  // The loading screen's own picture (index.html).
  const backdrop = document.getElementById('backdrop');
  let shown = null;
  backdrop.decode().then(() => shown && draw(shown), () => {});

  function colourOf(hex) {
    return [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
  }

  function glyphRows(code) {
    const index = code >= look.firstChar && code - look.firstChar < glyphCount - 1
      ? code - look.firstChar : glyphCount - 1;
    return font.subarray(16 * index, 16 * index + 16);
  }

  // Lines no wider than `columns` characters, broken at spaces where they can.
  function wrap(text, columns) {
    const lines = [];
    for (let rest = text; ; ) {
      if (rest.length <= columns) {
        lines.push(rest);
        return lines;
      }
      let cut = rest.lastIndexOf(' ', columns);
      if (cut <= 0) cut = columns;
      lines.push(rest.slice(0, cut));
      rest = rest.slice(cut).replace(/^ /, '');
    }
  }

  // A block is written at twice the font's size when every line of it fits.
  function layout(blocks) {
    const rows = [];
    const wide = Math.floor((CardWidth - 2 * TextLeft) / 8);
    for (const block of blocks) {
      const scale = block.lines.every((line) => line.length <= wide / 2) ? 2 : 1;
      for (const line of block.lines)
        for (const part of wrap(line, wide / scale)) rows.push({ text: part, scale, ramp: block.ramp });
      rows.push(null); // a gap between blocks
    }
    return rows;
  }

  // One caption line: ink shaded from the ramp's lightest at its top to
  // shade 10 at its bottom, an outline of ink around it leaving the
  // diagonal corners open, all at the line's scale.
  function paintLine(pixels, text, scale, top, ramp) {
    const width = 8 * text.length;
    const inkAt = (x, y) => x >= 0 && y >= 0 && x < width && y < 16 &&
      (glyphRows(text.charCodeAt(x >> 3))[y] & (0x80 >> (x & 7))) !== 0;
    let first = 16, last = -1;
    for (let y = 0; y < 16; ++y)
      for (let x = 0; x < width; ++x)
        if (inkAt(x, y)) {
          first = Math.min(first, y);
          last = Math.max(last, y);
        }
    const left = Math.floor((CardWidth - width * scale) / 2);
    const plot = (x, y, colour) => {
      for (let dy = 0; dy < scale; ++dy)
        for (let dx = 0; dx < scale; ++dx) {
          const px = left + x * scale + dx, py = top + y * scale + dy;
          if (px < 0 || py < 0 || px >= CardWidth || py >= CardHeight) continue;
          const at = 4 * (py * CardWidth + px);
          pixels[at] = colour[0];
          pixels[at + 1] = colour[1];
          pixels[at + 2] = colour[2];
          pixels[at + 3] = 255;
        }
    };
    for (let y = -1; y <= 16; ++y)
      for (let x = -1; x <= width; ++x) {
        if (inkAt(x, y)) {
          const t = last > first ? Math.min(1, Math.max(0, (y - first) / (last - first))) : 0;
          plot(x, y, ramps[ramp][15 - Math.round(5 * t)]);
        } else if (inkAt(x - 1, y) || inkAt(x + 1, y) || inkAt(x, y - 1) || inkAt(x, y + 1)) {
          plot(x, y, ink);
        }
      }
  }

  function draw(content) {
    context.imageSmoothingEnabled = false;
    context.fillStyle = look.background;
    context.fillRect(0, 0, CardWidth, CardHeight);
    const ready = backdrop.complete && backdrop.naturalWidth > 0;
    if (ready) context.drawImage(backdrop, 0, 0, CardWidth, CardHeight);
    // The words are painted into a layer of their own and laid over the
    // backdrop, which shows through around them.
    const layer = new ImageData(CardWidth, CardHeight);
    let top = TextTop;
    for (const row of content.rows) {
      if (!row) {
        top += 8;
        continue;
      }
      if (top + 16 * row.scale > TextBottom) break;
      paintLine(layer.data, row.text, row.scale, top, row.ramp);
      top += 16 * row.scale + 2;
    }
    const words = document.createElement('canvas');
    words.width = CardWidth;
    words.height = CardHeight;
    words.getContext('2d').putImageData(layer, 0, 0);
    context.drawImage(words, 0, 0);
    content.backdrop = ready;
    drawn(content);
  }

  return {
    // blocks: [{ lines: [text, ...], ramp: 'cream' or 'gold' }].
    show(blocks) {
      shown = { blocks, rows: layout(blocks) };
      canvas.style.display = 'block';
      draw(shown);
    },
    hide() {
      shown = null;
      canvas.style.display = 'none';
    },
  };
}

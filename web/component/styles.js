// The shadow root's style sheet. The canvas holds the toolbar's pixels and
// nothing else ever covers them: the focus ring is two bars drawn in bands
// of BAND CSS pixels above and below the canvas, over the focused button's
// columns. The element sets --kex-ring-above and --kex-ring-below, the
// distances from the button's top and bottom to the bands' outer edges.
export const BAND = 4;
const RING = 3;

export const STYLES = `
:host {
  display: block;
  -webkit-user-select: none;
  user-select: none;
}
:host([hidden]) {
  display: none;
}
.frame {
  position: relative;
  padding: ${BAND}px 0;
}
canvas {
  display: block;
  image-rendering: pixelated;
  touch-action: none;
}
.buttons {
  position: absolute;
  left: 0;
  top: ${BAND}px;
}
.button {
  position: absolute;
  pointer-events: none;
  outline: none;
}
.button:focus-visible::before,
.button:focus-visible::after {
  content: "";
  position: absolute;
  left: 0;
  right: 0;
  height: ${RING}px;
  background: var(--kex-focus-color, #0b57d0);
}
.button:focus-visible::before {
  top: calc(-1 * var(--kex-ring-above));
}
.button:focus-visible::after {
  bottom: calc(-1 * var(--kex-ring-below));
}
@media (forced-colors: active) {
  .button:focus-visible::before,
  .button:focus-visible::after {
    background: Highlight;
  }
}
`;

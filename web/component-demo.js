// The demo page's section on the web component: shows the last events of
// its <kex-toolbar>.
const EVENTS_SHOWN = 4;
const toolbar = document.getElementById('component');
const output = document.getElementById('component-events');
const recent = [];
for (const type of ['hover', 'begindrag', 'enddrag', 'command']) {
  toolbar.addEventListener(type, (event) => {
    recent.unshift(`${event.type} ${event.detail.command}`);
    recent.length = Math.min(recent.length, EVENTS_SHOWN);
    output.textContent = recent.join(' · ');
  });
}

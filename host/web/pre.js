// Runs before the program: mounts the writable folder on IndexedDB and loads what
// an earlier visit kept there, fetches the settings, and reads the page's parameters:
//   ?script=NAME    play the headless script NAME (served beside the page), silently,
//                   writing shots, trees and store dumps to /shots; the page's
//                   Module.tamberlyStatus becomes the exit status when it ends
//   ?story=N&page=P start on that page of a story (as --story N --page P)
// Relative URLs in the settings are resolved against the page, so one build works
// wherever it is served from.
var Module = typeof Module !== "undefined" ? Module : {};
(function () {
  // The program's worker threads load this file too: the page's part is the page's.
  if (typeof window === "undefined") return;
  const params = new URLSearchParams(location.search);
  const script = params.get("script");
  Module.tamberlyStatus = null;
  Module.tamberlyScriptEnded = (status) => {
    Module.tamberlyStatus = status;
  };
  Module.arguments = ["--package", "/package", "--data", "/data/", "--settings", "/settings.json"];
  if (script) Module.arguments.push("--headless", "--script", "/script.txt", "--shots", "/shots");
  if (params.get("story")) Module.arguments.push("--story", params.get("story"), "--page", params.get("page") || "1");

  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    FS.mkdir("/data");
    FS.mount(IDBFS, {}, "/data");
    FS.mkdir("/shots");
    addRunDependency("tamberly-data");
    FS.syncfs(true, (error) => {
      if (error) console.error("tamberly: cannot read the kept files", error);
      removeRunDependency("tamberly-data");
    });
    addRunDependency("tamberly-settings");
    const fetchText = (name) => fetch(name, {cache: "no-store"}).then((r) => (r.ok ? r.text() : Promise.reject(name + ": " + r.status)));
    Promise.all([fetchText("tamberly.json"), script ? fetchText(script) : Promise.resolve("")])
      .then(([settingsText, scriptText]) => {
        const settings = JSON.parse(settingsText);
        for (const key of Object.keys(settings)) {
          if (typeof settings[key] === "string" && /(Url|Endpoint)$/.test(key)) {
            settings[key] = new URL(settings[key], location.href).href;
          }
        }
        FS.writeFile("/settings.json", JSON.stringify(settings));
        if (script) FS.writeFile("/script.txt", scriptText);
      })
      .catch((error) => console.error("tamberly: cannot start", error))
      .finally(() => removeRunDependency("tamberly-settings"));
  });

  // Full screen can only be asked for in a gesture: on a touch screen, the first one.
  const firstTouch = () => {
    if (!script && document.fullscreenEnabled && !document.fullscreenElement && matchMedia("(pointer: coarse)").matches) {
      document.documentElement.requestFullscreen().catch(() => {});
    }
  };
  addEventListener("pointerup", firstTouch, {capture: true, once: true});

  // The browser's back goes one step back in the game instead of leaving it.
  history.pushState({tamberly: true}, "");
  addEventListener("popstate", () => {
    history.pushState({tamberly: true}, "");
    if (Module._tamberly_back) Module._tamberly_back();
  });
})();

// SDL's audio asks for this when it makes its audio context (emscripten's own is newer
// than Debian's emscripten): browsers start sound only after a gesture, so the
// context, made suspended, resumes on the first touch, click or key.
function autoResumeAudioContext(context) {
  const resume = () => {
    if (context.state === "suspended") context.resume();
    for (const type of ["pointerdown", "touchend", "keydown"]) removeEventListener(type, resume, true);
  };
  for (const type of ["pointerdown", "touchend", "keydown"]) addEventListener(type, resume, true);
}

// SDL's audio calls its mixing callback through this, which Debian's emscripten no
// longer provides by that name.
function dynCall(signature, pointer, args) {
  return wasmTable.get(pointer).apply(null, args || []);
}

// The report to a school's learning platform: in Moodle (the SCORM 1.2 package
// of `make scorm`) the platform's runtime is an object API in a window above
// the page. Found, it hears what the library's learning report says, written
// as it changes; not found, the page runs as it always does. The values, the
// status included, come from the library; this module only hands them over.

// SCORM 1.2's discovery climbs a bounded number of frames.
const MOST_HOPS = 10;

// The API in win or a window above it; a frame of another origin is passed
// over, since reading it throws.
function apiAbove(win) {
  let at = win;
  for (let hops = 0; at && hops <= MOST_HOPS; hops++) {
    try {
      if (at.API && typeof at.API.LMSInitialize === 'function') return at.API;
    } catch {
      // Another origin's window: it is none of ours to read.
    }
    let parent = null;
    try {
      parent = at.parent;
    } catch {
      return null;
    }
    if (!parent || parent === at) return null;
    at = parent;
  }
  return null;
}

export function findApi(win = window) {
  const found = apiAbove(win);
  if (found) return found;
  let opener = null;
  try {
    opener = win.opener;
  } catch {
    return null;
  }
  return opener ? apiAbove(opener) : null;
}

// Minutes east of UTC, for the times of day the platform is told.
function utcOffset() {
  return -new Date().getTimezoneOffset();
}

class Lms {
  constructor(api, Z, session) {
    this.api = api;
    this.Z = Z;
    this.session = session;
    this.started = Date.now();
    this.written = new Set();
    this.shown = { status: '', score: '' };
    this.finished = false;
    this.statusAtStart = String(this.call('LMSGetValue', 'cmi.core.lesson_status') ?? '');
    this.update();
  }

  call(name, ...args) {
    try {
      return this.api[name](...args);
    } catch (error) {
      console.warn(`LMS: ${name} failed`, error);
      return null;
    }
  }

  set(element, value) {
    if (String(this.call('LMSSetValue', element, String(value))) === 'true') return;
    const code = this.call('LMSGetLastError');
    console.warn(`LMS: ${element} = ${value} not taken (${code})`);
  }

  // What the report holds that the platform has not heard yet; true if any.
  write(report) {
    let changed = false;
    if (report.status !== this.shown.status) {
      this.set('cmi.core.lesson_status', report.status);
      this.shown.status = report.status;
      changed = true;
    }
    if (report.scoreRaw && report.scoreRaw !== this.shown.score) {
      this.set('cmi.core.score.raw', report.scoreRaw);
      this.set('cmi.core.score.min', report.scoreMin);
      this.set('cmi.core.score.max', report.scoreMax);
      this.shown.score = report.scoreRaw;
      changed = true;
    }
    for (const i of report.interactions) {
      if (this.written.has(i.id)) continue;
      const at = `cmi.interactions.${this.written.size}`;
      this.set(`${at}.id`, i.id);
      this.set(`${at}.type`, i.type);
      this.set(`${at}.student_response`, i.studentResponse);
      this.set(`${at}.result`, i.result);
      this.set(`${at}.correct_responses.0.pattern`, i.pattern);
      this.set(`${at}.latency`, i.latency);
      this.set(`${at}.time`, i.time);
      this.written.add(i.id);
      changed = true;
    }
    return changed;
  }

  report() {
    return this.session.learningReport(this.statusAtStart, utcOffset());
  }

  // After every command and second: the changes committed, the end finished.
  update() {
    if (this.finished) return;
    const report = this.report();
    if (report.ended) this.finish(report);
    else if (this.write(report)) this.call('LMSCommit', '');
  }

  // Once: at the end of the training, or when the page goes before it.
  finish(report = this.report()) {
    if (this.finished) return;
    this.finished = true;
    this.write(report);
    this.set('cmi.core.session_time', this.Z.cmiTimespan(Date.now() - this.started));
    this.call('LMSCommit', '');
    this.call('LMSFinish', '');
  }
}

// The platform's runtime started for the session, or null when the page runs
// on its own (or the platform would not start).
export function connectLms(Z, session, win = window) {
  const api = findApi(win);
  if (!api) return null;
  try {
    if (String(api.LMSInitialize('')) !== 'true') return null;
  } catch (error) {
    console.warn('LMS: LMSInitialize failed', error);
    return null;
  }
  const lms = new Lms(api, Z, session);
  // A pupil who closes the page keeps what was done; the training stays incomplete.
  win.addEventListener('pagehide', () => lms.finish());
  return lms;
}

/*
 * Jukelet player: makes one published Jukelet element play its playlist.
 *
 * The page head creates one player per element once the document is parsed:
 *     var jukelet0 = new jukelet('#jukelet0');
 * Everything is looked up inside that element, so several players on one page
 * never touch each other. The look comes from the element's style sheet, which
 * reacts to the classes and inline styles set here.
 *
 * The markup's controls are plain divs; the script makes them buttons for the
 * keyboard and for assistive technology, and follows the audio element, so that
 * media keys and the system's media controls show in the player at once.
 *
 * Only one player of a page is heard at a time: starting one pauses the
 * others. A player that was played keeps its track and position in the
 * browser's local storage, per page and element, and finds them again, paused,
 * on the next visit; an address ending in "#ID=N@T" (a link to a moment:
 * element id, track number from 1, time as seconds, m:ss or h:mm:ss) loads
 * track N of that element at time T, paused, and brings it into view.
 *
 * Plain ES5 without dependencies, so that one small file runs unchanged in
 * every current browser; the build minifies it into jukelet.min.js.
 */
(function (window, document) {
    'use strict';

    var SEEK_INTERVAL = 500;
    // Timer ticks of playing without the time moving on (no data, or the
    // browser waiting for more) before the track counts as broken or, once it
    // had played, is loaded again: 20 x 500 ms = 10 s.
    var STALL_TICKS = 20;
    // A track that played and then lost the network is asked for again from
    // where it stopped, at most RETRIES times, each RETRY_TICKS (3 s) after
    // its data ran out; only then it counts as broken.
    var RETRIES = 3;
    var RETRY_TICKS = 6;
    // Shown for a time until the track's duration is known.
    var NO_TIME = '-:--';
    // Seek keys: an arrow moves 5 s, but never more than a twentieth of the
    // track; a page key a tenth.
    var ARROW_SECONDS = 5;
    // What the look needs beyond the element's style sheet, added once per
    // page. The sheet removes outlines: keyboard focus gets a light ring with a
    // dark edge, which stands out over light and dark covers alike. Title and
    // times get a dark halo, so that they read over a light cover where the
    // gradient is thin. While the list is slid away it is not displayed,
    // which takes it out of the Tab order and the accessibility tree at once
    // and leaves its items no layout to keep up: inert or visibility would
    // style every item again at start-up, and content-visibility keeps the
    // items, so that a step in a hidden list costs more the longer it is. The
    // list comes and goes at once; the panel still slides. Nothing moves for a
    // visitor who asks for less motion (the seek track's transition never
    // runs: nothing changes the track). In a
    // forced-colours mode the browser drops the panel's backgrounds but keeps
    // the cover: every control, text and the seek bar then stand on plates of
    // system colours.
    // "~" stands for the root, "!" for "!important".
    var CSS = ('~ :focus-visible{outline:2px solid #46AAFF!;box-shadow:0 0 0 4px #000!}' +
        '~ :is(.title,[class$=-time]){text-shadow:0 0 2px #000,0 0 2px #000,0 0 4px #000}' +
        '~:not(.list-visible) .playlist{display:none}' +
        '@media (prefers-reduced-motion:reduce){~ *{transition:none!}}' +
        '@media (forced-colors:active){~ *{forced-color-adjust:none;text-shadow:none!}' +
        '~ :is(.title,[class$=-time],.seek,ol,a){background:Canvas!;color:CanvasText!}' +
        '~ [role=button]{background:ButtonFace!;color:ButtonText!;border-radius:50%}' +
        '~ .active a{color:HighlightText!;background:Highlight!}' +
        '~ ::-webkit-slider-runnable-track,~ ::-webkit-slider-thumb{background:CanvasText!}' +
        '~ ::-moz-range-track,~ ::-moz-range-thumb{background:CanvasText!}' +
        '~ :focus-visible{outline:3px solid Highlight!;box-shadow:0 0 0 5px Canvas!}}')
        .replace(/~/g, '[data-jukelet]').replace(/!/g, '!important');
    // Stands in for the click event when the system's media controls skip.
    var NO_EVENT = { preventDefault: function () {} };
    var session = (window.navigator || {}).mediaSession;
    // The player that last started owns the system's media controls.
    var owner = null;
    // Every player of the page, in start-up order.
    var players = [];

    // The elements of the markup, by field: each is the first element of its
    // class inside the root.
    var PARTS = {
        list: 'playlist',
        currentTime: 'current-time',
        durationTime: 'duration-time',
        range: 'range',
        btnPlay: 'play',
        btnPause: 'pause',
        btnPrev: 'prev',
        btnNext: 'next',
        btnToggle: 'toggle',
        txtTitle: 'title',
        txtArtist: 'artist'
    };

    function present(el) {
        return !!(el && el.tagName);
    }

    // A control the markup lacks is replaced by a plain object with an empty
    // style record: writes to it go nowhere, and having no tag name marks it
    // as absent.
    function find(root, selector) {
        return (root && root.querySelector(selector)) || { style: {} };
    }

    function findRoot(selector) {
        try {
            return document.querySelector(selector);
        } catch (e) {
            // Not a valid selector: it matches nothing, like an unknown id.
            return null;
        }
    }

    function on(el, type, handler) {
        el.addEventListener(type, handler, true);
    }

    // A handler that runs a player operation on the player it was made for.
    function call(p, method) {
        return function () {
            p[method](p);
        };
    }

    // The same for the operations that take the event first; `fixed` stands
    // in for the event where there is none to cancel.
    function callWith(p, method, fixed) {
        return function (e) {
            p[method](fixed || e, p);
        };
    }

    // Sets an attribute; absent controls are skipped.
    function attr(el, name, value) {
        if (present(el)) {
            el.setAttribute(name, value);
        }
    }

    // Every engine that has addEventListener has textContent too.
    function setText(el, text) {
        el.textContent = text;
    }

    // Decoded, then trimmed of every white space at both ends, no-break
    // spaces included.
    function decodeText(text) {
        try {
            text = decodeURIComponent(text);
        } catch (e) {
            // Not an escape sequence (a title such as "100%"): show it as written.
        }
        return text.trim();
    }

    function readTrack(link) {
        var artist = link.getAttribute('data-artist');
        return {
            file: link.href,
            artist: artist ? decodeText(artist) : '&nbsp;',
            image: link.getAttribute('data-image') || '',
            name: decodeText(link.textContent)
        };
    }

    // The cover address as a CSS string: quotes, backslashes and line breaks
    // would end it, so they are written as hex escapes.
    function cssUrl(address) {
        return 'url("' + address.replace(/["\\\n\r\f]/g, function (c) {
            return '\\' + c.charCodeAt(0).toString(16) + ' ';
        }) + '")';
    }

    // Position of the seek control, 0..100; a duration of 0 or a stream's
    // infinite one gives 0 rather than a value the control would reject.
    function share(time, duration) {
        var value = 100 * time / duration;
        return isFinite(value) ? value : 0;
    }

    // 59 -> 0:59, 338 -> 5:38, 3661 -> 1:01:01; hours only when present. The
    // whole-number part counts (parseInt would read 5e-7 as 5); what gives no
    // time of day (not a number, infinite, below 0) shows as 0:00.
    function formatTime(t) {
        var s = typeof t === 'number' ? Math.floor(t) : parseInt(t, 10);
        var h, m;

        s = s > 0 && isFinite(s) ? s : 0;
        h = Math.floor(s / 3600);
        m = Math.floor(s / 60) % 60;
        s %= 60;
        return (h ? h + ':' + (m < 10 ? '0' : '') : '') + m + ':' + (s < 10 ? '0' : '') + s;
    }

    // "83", "1:23" and "0:01:23" are all 83 s; anything else counts as 0.
    function parseTime(text) {
        var parts = text.split(':');
        var t = 0;
        var i;

        for (i = 0; i < parts.length; i++) {
            t = t * 60 + Number(parts[i]);
        }
        return t > 0 ? t : 0;
    }

    // Local storage may be missing, full or forbidden (private modes, sandboxed
    // frames): then nothing is kept and nothing fails.
    function store(p, value) {
        try {
            if (value) {
                window.localStorage.setItem(p._key, value);
            }
            return window.localStorage.getItem(p._key);
        } catch (e) {
            return null;
        }
    }

    // The place of a player that has been played, as "TIME ADDRESS": the
    // time in the track, and the track by its address (never holding a blank),
    // so that a changed playlist finds it or nothing.
    function keep(p) {
        if (p._kept) {
            store(p, (p._resume || p.audio.currentTime) + ' ' + p.tracks[p.index].file);
        }
    }

    // Makes track n current at the given time, paused; the time is taken up
    // once the track's metadata is there.
    function cue(p, n, time) {
        p.doPause(p);
        p.loadTrack(p, n);
        p._resume = time;
        keep(p);
    }

    // The address's fragment "ID=N@T" or "ID=N" names this player.
    function followLink(p) {
        var m = /^#([^=]+)=(\d+)(?:@([\d:.]+))?$/.exec(window.location.hash);

        if (m && m[1] === p.obj.id && p.tracks[m[2] - 1]) {
            cue(p, m[2] - 1, parseTime(m[3] || ''));
            p.obj.scrollIntoView();
        }
    }

    function stopSeekTimer(p) {
        window.clearInterval(p.seekTimer);
        p.seekTimer = null;
    }

    function startSeekTimer(p) {
        stopSeekTimer(p);
        p.seekTimer = window.setInterval(call(p, 'updateSeek'), SEEK_INTERVAL);
    }

    // Shows the pause button while playing, else the play button. A keyboard
    // user on the button that goes stays on the one that comes.
    function showPlaying(p, playing) {
        var shown = playing ? p.btnPause : p.btnPlay;
        var hidden = playing ? p.btnPlay : p.btnPause;
        var focused = document.activeElement === hidden;

        shown.style.display = 'block';
        hidden.style.display = 'none';
        if (focused) {
            shown.focus();
        }
    }

    // Tells assistive technology, through the polite live region.
    function say(p, text) {
        setText(p._live, text);
    }

    // Waiting for data: the root is busy, a second live region says so and
    // the title is dimmed. The dimming is set on the title itself: a rule
    // keyed to the root's state would have the engines look through every item
    // of the list on each change.
    function busy(p, waiting) {
        if (waiting !== p._busy) {
            p._busy = waiting;
            attr(p.obj, 'aria-busy', '' + waiting);
            setText(p._status, waiting ? 'Loading' : '');
            p.txtTitle.style.opacity = waiting ? 0.5 : '';
        }
    }

    // Everything of the seek display: thumb, value text, elapsed time and,
    // for the owner of the system's controls, the position there.
    function showTime(p, time, duration) {
        p.range.value = share(time, duration);
        attr(p.range, 'aria-valuetext', formatTime(time) + ' of ' + formatTime(duration));
        setText(p.currentTime, formatTime(time));
        if (owner === p && isFinite(duration)) {
            try {
                session.setPositionState({
                    duration: duration,
                    position: Math.min(time, duration),
                    playbackRate: p.audio.playbackRate
                });
            } catch (e) {
                // A browser without positions, or a rate or position the
                // session rejects: it keeps what it had.
            }
        }
    }

    function seekTo(p, time) {
        var duration = p.audio.duration;

        if (duration > 0 && isFinite(duration)) {
            p.audio.currentTime = Math.max(0, Math.min(time, duration));
            p.updateSeek(p);
        }
    }

    // The system's media controls (lock screen, headset, media keys) act on
    // the player that last started; its title and cover show there.
    function claimSession(p) {
        var track = p.tracks[p.index];
        var seek = function (d) {
            seekTo(p, d.action === 'seekto' ? d.seekTime :
                p.audio.currentTime + (d.action === 'seekforward' ? 1 : -1) * (d.seekOffset || 10));
        };
        var actions = {
            play: call(p, 'doPlay'),
            pause: call(p, 'doPause'),
            previoustrack: callWith(p, 'doPrev', NO_EVENT),
            nexttrack: callWith(p, 'doNext', NO_EVENT),
            seekto: seek,
            seekbackward: seek,
            seekforward: seek
        };
        var name;

        // Browsers with a session have its metadata type too.
        if (!window.MediaMetadata) {
            return;
        }
        owner = p;
        try {
            // The session resolves the cover's address against the page.
            session.metadata = new window.MediaMetadata({
                title: track.name,
                artwork: track.image ? [{ src: track.image }] : []
            });
        } catch (e) {
            // A cover address that is no URL at all: no metadata.
        }
        for (name in actions) {
            try {
                session.setActionHandler(name, actions[name]);
            } catch (e) {
                // An action this browser does not know.
            }
        }
    }

    // The toggle says which list it shows or hides, and whether it is shown.
    function showList(p) {
        attr(p.btnToggle, 'aria-expanded', '' + p.obj.classList.contains('list-visible'));
    }

    // The current item moves into the list's view, by scrolling the list
    // alone: scrolling into view would move the page too.
    function revealItem(p, item) {
        var list = item.parentNode;
        var at = item.getBoundingClientRect();
        var box = list.getBoundingClientRect();

        list.scrollTop += Math.min(0, at.top - box.top) || Math.max(0, at.bottom - box.bottom);
    }

    // A media error of the current source, or playing without data for too
    // long. The display is reset; a playing player moves on as at the end of
    // the track, which stops on the first track after the last: a list of
    // broken tracks is tried once and never loops. After Previous it moves on
    // backwards, else it would bounce back to the track just left.
    function trackFailed(p) {
        busy(p, false);
        setText(p.durationTime, '0:00');
        showTime(p, 0, 0);
        if (p.playing) {
            say(p, 'Skipped: ' + p.tracks[p.index].name);
            p[p._back ? 'doPrev' : 'doNext'](NO_EVENT, p);
        }
    }

    // Each control acts as a button: focusable, named, and Enter and Space
    // press it. Its click runs the action; an absent control has neither.
    function makeButton(el, name, action) {
        if (present(el)) {
            attr(el, 'role', 'button');
            attr(el, 'tabindex', '0');
            attr(el, 'aria-label', name);
            on(el, 'click', action);
            on(el, 'keydown', function (e) {
                if (e.key === 'Enter' || e.key === ' ') {
                    e.preventDefault();
                    el.click();
                }
            });
        }
    }

    // Keys on the seek control move the audio straight away: arrows by a
    // few seconds, page keys by a tenth, Home and End to either end (seekTo
    // stops at both ends).
    function seekKeys(p) {
        on(p.range, 'keydown', function (e) {
            var duration = p.audio.duration;
            var arrow = Math.min(ARROW_SECONDS, duration / 20);
            var page = duration / 10;
            var by = {
                PageUp: page,
                PageDown: -page,
                End: duration,
                Home: -duration,
                ArrowLeft: -arrow,
                ArrowUp: arrow,
                ArrowRight: arrow,
                ArrowDown: -arrow
            }[e.key];

            if (by !== undefined) {
                e.preventDefault();
                seekTo(p, p.audio.currentTime + by);
            }
        });
    }

    // Press and release on the seek control, by mouse or by touch: a touch
    // drag moves the thumb without any mouse event, and without these the
    // audio would stay put and the timer pull the thumb back. None cancels
    // the event, so the drag itself goes on as ever.
    function listenSeekPress(p) {
        var events = ['mousedown', 'touchstart', 'mouseup', 'touchend', 'touchcancel'];
        var i;

        for (i = 0; i < 5; i++) {
            on(p.range, events[i], call(p, i < 2 ? 'seekMouseDown' : 'seekMouseUp'));
        }
    }

    // The data stopped coming: from the next time the buffer is empty on,
    // the track is loaded again after a pause.
    function lose(p) {
        p._lost = 1;
        p._wait = RETRY_TICKS;
    }

    // The same source again from where it stopped; its metadata takes the
    // place up. A failed try is one more network error.
    function retry(p) {
        p._at = p._resume = p._resume || p.audio.currentTime;
        p._tries++;
        p.audio.load();
        p.doPlay(p);
    }

    // What the audio element does is what the player shows, whoever made it
    // play or pause: its buttons, media keys or the system's controls.
    function followAudio(p) {
        var audio = p.audio;

        on(audio, 'ended', call(p, 'audioEnded'));
        on(audio, 'loadeddata', call(p, 'updateDuration'));
        // A place to take up: from storage, a link, or a reload after the
        // network went.
        on(audio, 'loadedmetadata', function () {
            p._length = audio.duration;
            if (p._resume) {
                audio.currentTime = Math.min(p._resume, audio.duration || 0);
                p._resume = 0;
            }
            p.updateDuration(p);
        });
        on(audio, 'waiting', function () {
            busy(p, p.playing);
        });
        // One player at a time: the one that starts silences the others and
        // takes the system's controls, and from now on its place is kept.
        on(audio, 'play', function () {
            var i;

            p.playing = true;
            p._kept = true;
            showPlaying(p, true);
            startSeekTimer(p);
            for (i = 0; i < players.length; i++) {
                if (players[i] !== p) {
                    players[i].doPause(players[i]);
                }
            }
            claimSession(p);
        });
        // A press on the seek control pauses the audio for a while, and the end
        // of a track pauses it before it ends; neither is a pause of the player.
        on(audio, 'pause', function () {
            if (!p._held && !audio.ended) {
                p.playing = false;
                showPlaying(p, false);
                stopSeekTimer(p);
                busy(p, false);
            }
            keep(p);
        });
        on(audio, 'playing', function () {
            // A track that once played and fails later is passed by forwards.
            if (p._told !== p.index) {
                p._told = p.index;
                p._back = 0;
                say(p, 'Playing: ' + p.tracks[p.index].name);
            }
            busy(p, false);
        });
        // A network error of a track that had data is no broken track: what
        // is buffered plays on, and the timer asks for the rest again.
        on(audio, 'error', function () {
            if (audio.error.code === 2 && (audio.readyState || p._lost)) {
                lose(p);
            } else {
                trackFailed(p);
            }
        });
    }

    function jukelet(selector) {
        var root = findRoot(selector);
        var field;

        this.obj = root;
        this.audio = (root && root.querySelector('audio')) || null;
        for (field in PARTS) {
            this[field] = find(root, '.' + PARTS[field]);
        }
        this.seekTimer = null;
        this.trackNo = 0;
        this.playing = false;
        this.playlist = [];
        this.tracks = [];
        // The item of each track, by track number: items that are
        // passed over make item positions and track numbers differ.
        this._trackItems = [];
        this.index = 0;
        // Set from start-up on: `_starved`, timer ticks in a row without data
        // while playing; `_told`, the track number last announced as started;
        // `_held`, true while the seek control is pressed; `_back`, true from a
        // Previous until its track plays; `_live`, the live region; `_status`,
        // the one that says "Loading"; `_busy`, whether it does; `_marked`, the
        // link marked as the current track; `_resume`, a time to go to once the
        // metadata is there; `_lost`, `_wait` and `_tries`, the network lost while
        // playing, ticks until it is tried again and tries so far; `_at`, the
        // place of the last try; `_length`, the duration the metadata gave;
        // `_mark`,
        // the time when it last moved; `_key`, the
        // name in local storage; `_kept`, true once the place is kept;
        // `_number`, the player's number on the page, from 1.

        this.init();
    }

    var proto = jukelet.prototype;

    proto.init = function () {
        var self = this;
        var probe = document.createElement('audio');
        var root = self.obj;
        var list = self.list;
        var range = self.range;
        var live, css, saved, i;

        // An inert player leaves the element exactly as published, so the
        // audio element is asked for before the items get their numbers.
        if (!probe.canPlayType || !probe.canPlayType('audio/mpeg') || !self.audio) {
            return;
        }
        self.loadTracklist();
        if (!self.trackNo) {
            return;
        }

        // Downloads no audio beyond what the duration needs until play.
        self.audio.preload = 'metadata';
        followAudio(self);
        if (present(list)) {
            on(list, 'click', callWith(self, 'listClicked'));
            list.id = list.id || root.id + '-playlist';
            attr(self.btnToggle, 'aria-controls', list.id);
            // A list long enough to scroll would be a Tab stop of its own in
            // some engines: nameless, doing nothing. Its links are the stops.
            list.querySelector('ol').tabIndex = -1;
        }
        // In the markup's order, which is the Tab order.
        makeButton(self.btnToggle, 'Playlist', call(self, 'togglePlaylist'));
        makeButton(self.btnPrev, 'Previous track', callWith(self, 'doPrev'));
        if (present(self.btnPlay)) {
            makeButton(self.btnPlay, 'Play', call(self, 'doPlay'));
            makeButton(self.btnPause, 'Pause', call(self, 'doPause'));
        }
        makeButton(self.btnNext, 'Next track', callWith(self, 'doNext'));
        if (present(range)) {
            listenSeekPress(self);
            seekKeys(self);
            attr(range, 'aria-label', 'Seek');
        }
        showList(self);
        self._number = players.push(self);
        attr(root, 'role', 'group');
        self.loadTrack(self, 0);

        for (i = 0; i < 2; i++) {
            live = document.createElement('div');
            attr(live, 'aria-live', 'polite');
            live.style.cssText = 'position:absolute;clip:rect(0 0 0 0)';
            root.appendChild(live);
            self._live = self._status;
            self._status = live;
        }

        // The root hides its overflow, yet focus would still scroll it and
        // leave the controls out of sight.
        on(root, 'scroll', function () {
            root.scrollTop = 0;
            root.scrollLeft = 0;
        });
        attr(root, 'data-jukelet', '');
        if (players.length < 2) {
            css = document.createElement('style');
            css.textContent = CSS;
            document.head.appendChild(css);
        }
        if (!owner) {
            claimSession(self);
        }

        // A place kept from an earlier visit, if its track is still there.
        self._key = window.location.pathname + '#' + root.id;
        saved = /^([\d.]+) (.+)/.exec(store(self)) || [];
        for (i = 0; i < self.trackNo; i++) {
            if (self.tracks[i].file === saved[2]) {
                self._kept = true;
                cue(self, i, +saved[1]);
                break;
            }
        }
        followLink(self);
        on(window, 'hashchange', function () {
            followLink(self);
        });
    };

    proto.loadTracklist = function () {
        var items = present(this.list) ? this.list.querySelectorAll('ol > li') : [];
        var b, item, link;

        this.playlist = items;
        for (b = this.trackNo; b < items.length; b++) {
            item = items[b];
            link = item.querySelector('a');
            // Numbered items were read before; an item without a link has
            // nothing to play. Neither becomes a track.
            if (item.getAttribute('data-index') || !link) {
                continue;
            }
            item.setAttribute('data-index', this.tracks.length);
            this._trackItems.push(item);
            this.trackNo++;
            this.tracks.push(readTrack(link));
        }
    };

    proto.loadTrack = function (p, n) {
        var track = p.tracks[n];
        var item = p._trackItems[n];
        var shown = p.obj.classList.contains('list-visible');

        // Only the item that was current changes (the markup marks none), so
        // that a step costs the same in a list of any length. In a shown list
        // its new style and layout are worked out at once, and the new item's
        // in the layout that reveals it: an engine looks through the whole list
        // for a change of an item that waits for its style together with other
        // changes. A hidden list has no layout: it is revealed when shown.
        if (p._current) {
            p._current.classList.remove('active');
            if (shown) {
                p._current.getBoundingClientRect();
            }
        }
        item.classList.add('active');
        p._current = item;
        attr(p._marked, 'aria-current', 'false');
        p._marked = item.querySelector('a');
        attr(p._marked, 'aria-current', 'true');
        if (shown) {
            revealItem(p, item);
        }
        setText(p.txtTitle, track.name);
        setText(p.txtArtist, track.artist);
        setText(p.currentTime, NO_TIME);
        setText(p.durationTime, NO_TIME);
        p.audio.src = track.file;
        p.obj.style.backgroundImage = cssUrl(track.image);
        p.index = n;
        p._starved = p._back = p._resume = p._lost = p._tries = 0;
        p._told = -1;
        // Each root is a group named by its number on the page, which tells
        // players apart where titles repeat, and its track.
        attr(p.obj, 'aria-label', 'Audio player ' + p._number + ': ' + track.name);
        keep(p);
        if (owner === p) {
            claimSession(p);
        }
    };

    proto.playTrack = function (p, n) {
        p.loadTrack(p, n);
        p.doPlay(p);
    };

    // The buttons change on the audio's play event: a play that the browser
    // refuses leaves the play button shown.
    proto.doPlay = function (p) {
        var result;

        p.playing = true;
        busy(p, true);
        // A source that failed is tried again on a new press.
        if (p.audio.error) {
            p.audio.load();
        }
        result = p.audio.play();
        // play() answers with a promise in current browsers; it is rejected when
        // playback is refused or interrupted by a pause, a new source or a media
        // error, each of which has its own event.
        if (result && result.then) {
            result.then(null, function () {});
        }
        startSeekTimer(p);
    };

    proto.doPause = function (p) {
        stopSeekTimer(p);
        showPlaying(p, false);
        p.playing = false;
        busy(p, false);
        p.audio.pause();
    };

    proto.updateSeek = function (p) {
        var audio = p.audio;
        var duration = audio.duration;
        var time = audio.currentTime;

        // The time moves when it leaves the mark by more than a second: at the
        // end of its data an engine may waver by a fraction. While it stands,
        // a lost network is tried again every RETRY_TICKS, else the ticks are
        // counted towards the stall bound.
        if (!(Math.abs(time - p._mark) <= 1) || !p.playing) {
            // Played on past the place of the last try: the network is back.
            if (time > p._at + 1) {
                p._tries = 0;
            }
            p._mark = time;
            p._starved = 0;
            p._wait = RETRY_TICKS;
        } else if (p._lost) {
            if (--p._wait < 0) {
                p._wait = RETRY_TICKS;
                if (p._tries < RETRIES) {
                    retry(p);
                } else {
                    trackFailed(p);
                }
                return;
            }
        } else if (++p._starved > STALL_TICKS) {
            // A track that played has its place: it is loaded again first.
            if (time > 0) {
                lose(p);
            } else {
                trackFailed(p);
            }
            return;
        }
        keep(p);
        // Fails for a duration that is not known yet (NaN).
        if (duration > -1) {
            // A current time that is not a number counts as 0.
            showTime(p, time || 0, duration);
        }
    };

    proto.updateDuration = function (p) {
        var duration = p.audio.duration;

        setText(p.durationTime, formatTime(duration));
        showTime(p, p.audio.currentTime, duration);
    };

    // The press on the seek control: marked on its wrapper, and kept for the
    // audio's pause event.
    function hold(p, held) {
        p._held = held;
        p.range.parentNode.classList.toggle('active', held);
    }

    // While the thumb is held the timer must not move it, and the audio waits
    // for the new position; playing and the buttons stay as they are.
    proto.seekMouseDown = function (p) {
        hold(p, true);
        stopSeekTimer(p);
        p.audio.pause();
    };

    // A release always ends the press. While the duration is not known yet
    // (the next track still loading) there is no position to go to: the seek
    // is dropped and the thumb goes back to the start.
    proto.seekMouseUp = function (p) {
        var duration = p.audio.duration;
        var time = p.range.value * duration / 100;

        hold(p, false);
        if (duration > -1) {
            // A stream (infinite duration) has no position to go to.
            if (isFinite(time)) {
                p.audio.currentTime = time;
            }
        } else {
            p.range.value = 0;
        }
        if (p.playing) {
            p.doPlay(p);
        } else {
            p.updateSeek(p);
        }
    };

    // A visitor who moves while paused hears where to: nothing starts that
    // would be announced.
    function announce(p) {
        say(p, 'Track ' + (p.index + 1) + ': ' + p.tracks[p.index].name);
    }

    // Back to the first track, paused: Next or the end of the last track,
    // and Previous on the first one (loadTrack sets the index).
    function rewind(p) {
        var playing = p.playing;

        p.doPause(p);
        p.loadTrack(p, 0);
        if (!playing) {
            announce(p);
        }
    }

    // One track on, or back, keeping playing or paused. The source fails no
    // sooner than in a later task, so `_back` is set for it.
    function step(p, by) {
        p.index += by;
        if (p.playing) {
            p.playTrack(p, p.index);
        } else {
            p.loadTrack(p, p.index);
            announce(p);
        }
        p._back = by < 0;
    }

    // Previous never wraps; past the first track it rewinds that track, paused.
    proto.doPrev = function (e, p) {
        e.preventDefault();
        if (p.index > 0) {
            step(p, -1);
        } else {
            rewind(p);
        }
    };

    // Next after the last track goes back to the first one, paused.
    proto.doNext = function (e, p) {
        e.preventDefault();
        if (p.index + 1 < p.trackNo) {
            step(p, 1);
        } else {
            rewind(p);
        }
    };

    // A paused player only reaches the end through a seek there; it stays on
    // that track, at its end, in every engine. Some engines end a track whose
    // network went where its data ends, before or after the error, and take
    // that for its duration: after the error, or short of the length its
    // metadata gave, it counts as a lost network, and the timer tries again
    // from there.
    proto.audioEnded = function (p) {
        if (p.audio.currentTime < p._length - 1) {
            lose(p);
        } else if (p.playing && !p._lost) {
            p.doNext(NO_EVENT, p);
        }
    };

    proto.listClicked = function (e, p) {
        var node = e.target;
        var item, n;

        // A link is a child of an item of an ol. Titles are written unescaped
        // and may hold markup, so the click can land inside the link. Below
        // the list, every node has a grandparent.
        while (present(node) && node !== p.list && !/^ol$/i.test(node.parentNode.parentNode.tagName)) {
            node = node.parentNode;
        }
        if (!present(node) || node === p.list) {
            return;
        }
        e.preventDefault();
        item = node.parentNode;
        n = Number(item.getAttribute('data-index'));
        // An item that was passed over has no track, whatever its data-index says.
        if (p._trackItems[n] === item) {
            p.playTrack(p, n);
        }
    };

    // Shown, the list brings its current item into view: while hidden it had
    // no layout to scroll.
    proto.togglePlaylist = function (p) {
        var shown = p.obj.classList.toggle('list-visible');

        showList(p);
        if (shown) {
            revealItem(p, p._current);
        }
    };

    proto.formatTime = formatTime;

    window.jukelet = jukelet;
}(window, document));

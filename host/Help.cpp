// qshost's command table, the one list of its commands: main dispatches through it and the help
// text is made from it, one entry per command in this order.
#include "host/Commands.h"

#include "host/Settings.h"

namespace qshost
{
namespace
{
// The members `set` accepts, wrapped to lines of at most 100 characters.
std::string SettableMembersHelp()
{
    // Holds the finished lines; the one still being filled stays in line until a name no longer
    // fits on it.
    std::string members;
    // The four blanks set the names deeper than the command lines. They count towards the 100,
    // because the test below measures the whole line, indent included.
    std::string line = "    ";
    // The names come in the order SettableMembers gives them, so a member added to that list shows
    // up in the help with no change here.
    for (const std::string& name : SettableMembers())
    {
        // The 1 is the blank that will follow the name. With 90 characters on the line, a name of
        // 9 gives 90 + 9 + 1 = 100 and stays, while one of 10 gives 101 and starts a new line. The
        // test comes before the name is added, so a name is not split.
        if (line.size() + name.size() + 1 > 100)
        {
            // The full line goes out with the blank that followed its last name; that blank was
            // counted, so it does not push the line past the limit.
            members += line + "\n";
            // Starts again from the bare indent, so that the name which did not fit becomes the
            // first on the new line.
            line = "    ";
        }
        // Adds the same blank that the test above allowed for. If the separator is made longer,
        // the 1 in the test must grow with it.
        line += name + " ";
    }
    // The last line was not moved into members by the loop, which does that only when a further
    // name overflows. Without adding it here the last names would be missing from the help.
    return members + line + "\n";
}

// An entry holds the word, the function that runs it, its help and, for set alone, a function that
// makes more help. Entries without that fourth value leave helpAppendix unset, which HelpText
// tests. Each help text starts right after its opening bracket and ends with a line break, because
// HelpText joins them with nothing in between. The HELP delimiter of the raw strings is needed:
// the publish text contains a closing bracket followed by a quote, in its --breakpoint example,
// which would end a raw string without a delimiter.
const CommandInfo kCommands[] = {
    {"info", RunInfo,
     R"HELP(  info [--bitmap OUT.bmp]
      Prints the toolbar text, the description and the element version of the module and its path;
      --bitmap writes the toolbar bitmap as a BMP file.
)HELP"},
    {"new", RunNew,
     R"HELP(  new PROJECT [--elements N]
      Creates a project with N default elements (default 1, 0 allowed). PROJECT must not exist yet.
      New elements get the rectangle 0,0,300,300, each one 320 pixels right of the one before.
)HELP"},
    {"list", RunList,
     R"HELP(  list PROJECT
      One line per element: index, text id, rectangle (left,top,right,bottom), track count, tab-separated.
)HELP"},
    {"add", RunAdd,
     R"HELP(  add PROJECT
      Appends a default element and prints its index.
)HELP"},
    {"import", RunImport,
     R"HELP(  import PROJECT BLOCK
      Appends an element and loads it from BLOCK, a raw settings block as the element's Serialize
      writes it (see export); prints its index. A block that does not load completely is refused.
)HELP"},
    {"export", RunExport,
     R"HELP(  export PROJECT INDEX BLOCK
      Writes element INDEX's settings block to the file BLOCK.
)HELP"},
    {"set", RunSet,
     R"HELP(  set PROJECT INDEX MEMBER VALUE
      Sets one persisted settings member, then files the sizes under the current breakpoint, as the
      editor does on OK. Numbers are decimal, colours #RRGGBB, the font name any text without quotes,
      ";", "{", "}", "<", ">", "\" or control characters. Members:
)HELP",
     SettableMembersHelp},
    {"tracks", RunTracks,
     R"HELP(  tracks PROJECT INDEX add FILE TITLE [IMAGE]
  tracks PROJECT INDEX clear
  tracks PROJECT INDEX list
      Appends the track FILE|TITLE|IMAGE| (as the editor writes one), empties the playlist, or prints
      one line per track: its index and entry as stored (relative below the project's folder).
      Relative local paths given to add are made absolute; web addresses are kept as given. No field
      may contain "|". A local FILE or IMAGE given to add that does not exist is stored as given,
      with a warning line (the page will link it; publish warns again).
  tracks PROJECT INDEX add-files FILE... [OPTIONS]
  tracks PROJECT INDEX add-folder DIR [--recursive] [OPTIONS]
  tracks PROJECT INDEX import PLAYLIST [OPTIONS]
      Append one track per audio file, titled from its tags ("TITLE - ARTIST", else TITLE, else
      "FILE NAME - ARTIST", else the file name without its extension; a title holding "|" gives way
      to the file name, with a line saying so) and pictured with its embedded cover (the front
      cover, else the first picture), else with its folder's picture (cover, folder, front or
      albumart in any case, .jpg, .jpeg, .png or .webp, in that order), copied once per distinct
      picture into covers/ beside the project and named by its content. Several artists are joined
      with ", ". add-files takes the files in the order given; a missing file is refused, files
      that are not audio are passed over with a line each. add-folder takes the folder's audio
      files (with --recursive those of its subfolders too, folder by folder, folders compared
      without case and by number value) by disc and track number (an untagged file by the number
      its name starts with); when two files share disc and number, the folder goes by file name.
      Hidden files are left out; a file with an audio extension that is not audio gets a line,
      other files are counted in one line. import reads M3U, M3U8 (UTF-8), PLS and XSPF
      playlists: their titles take precedence over tags, relative entries are found from the
      playlist's folder, http and https addresses are kept but for '"', '<', '>', blanks and
      control characters, which are percent-encoded; other schemes, local entries that are missing
      or not audio, and Windows paths, are passed over with a line; a CUE sheet is refused. Titles from tags,
      playlists and file names are HTML-escaped: the page shows them as written, where a TITLE
      given to add is markup. A format browsers do not play (AIFF, WMA, ALAC, ...) gets a line and
      is added. A file the playlist holds already is skipped (one line with the count), and two
      files that would publish under one name are reported. Files and covers inside the
      project's folder are stored relative to it (see host/README.md). Each reads and saves the
      project once; a playlist that is not text or names no track, or nothing to add, is refused
      and saves nothing. On a terminal, progress is shown on stderr. OPTIONS:
      --strict            refuse the whole import when a format browsers do not play is found
      --allow-duplicates  add files the playlist holds already
      --dry-run           print the entries that would be added (FILE, TITLE, cover; tab-separated)
                          and save nothing
)HELP"},
    {"breakpoint", RunBreakpoint,
     R"HELP(  breakpoint PROJECT INDEX NUMBER
      Makes breakpoint NUMBER current (LoadBreakpointData); the project remembers it, and later set
      commands file the sizes under it.
)HELP"},
    {"move", RunMove,
     R"HELP(  move PROJECT INDEX LEFT TOP RIGHT BOTTOM
      Gives the element a new rectangle, as given; one wider or higher than 2147483647 is refused.
)HELP"},
    {"emit", RunEmit,
     R"HELP(  emit PROJECT INDEX WHAT
      Writes one text of the element to standard output exactly as the element returns it ($ID$ kept,
      CR LF kept, UTF-8, nothing added). WHAT: html | head | ready | css | bp=NUMBER (the override sheet
      for breakpoint NUMBER).
)HELP"},
    {"publish", RunPublish,
     R"HELP(  publish PROJECT OUTDIR [--root DIR] [--shared PREFIX] [--folder EXT=SUB]... [--breakpoint NUMBER=MEDIA]...
          [--strict] [--force] [--dry-run]
      Has each element copy its files: media below --root (default OUTDIR) in the sub-folder for their
      extension (--folder mp3=media), the player script below OUTDIR; checks that every file came out,
      then writes OUTDIR/index.html with every element. --shared is the address prefix of the media in
      the page (no quotes, "<", ">" or white space). Each --breakpoint adds the elements' override
      sheets for NUMBER inside "@media MEDIA { ... }", for example --breakpoint "768=(max-width: 768px)".
      Prints the path of index.html. The project is not changed.
      A track file that is missing or unreadable, two files published under one name, or a file that
      would land on the page are warnings (one line each on stderr); with --strict they fail the
      publish (exit 1) before anything is written. A file that could not be written fails it (exit 1)
      and the page is left as it was. A sub-folder that is a link leading outside OUTDIR and the root,
      and an OUTDIR whose page or files would replace the project, are refused (exit 2). So is an
      OUTDIR/index.html that qshost did not write (its pages carry <meta name="generator"
      content="qshost">), unless --force. --shared without --root is a warning: the page then
      addresses the media below PREFIX, but they are copied below OUTDIR; give --root for the
      folder that PREFIX reaches (--shared assets/ --root OUTDIR/assets). With --dry-run nothing is
      written: after the same checks and warnings it prints each local file it would copy and where
      ("element 0, track 1: SOURCE -> DESTINATION"), then the player script's and the page's paths,
      one line each.
)HELP"},
    {"preview", RunPreview,
     R"HELP(  preview PROJECT INDEX OUT.png|OUT.jpg [--size WxH] [--dpi N]
      Draws the element's design-view preview into a picture (default: the element's own size, at
      most 16384 pixels a side and 4096 x 4096 in all, else refused; 96 dpi), PNG or JPEG as the
      file name ends (.png; .jpg or .jpeg); other names are refused.
)HELP"},
    {"edit", RunEdit,
     R"HELP(  edit PROJECT INDEX
      Opens the element's properties editor, owned by a small window titled with the project's
      name, and saves the project when it closes.
)HELP"},
    {"demo", RunDemo,
     R"HELP(  demo OUTDIR [--force]
      Publishes a demo site: one element playing three short tracks with covers, media in media/ and
      images/, the script in js/. Prints the path of index.html. An OUTDIR/index.html that qshost
      did not write is refused unless --force.
)HELP"},
};

// Written by hand, unlike the command list: when an option that stands before the command, the
// search order for the module or the default wait of 30 seconds changes in the code, this text
// must be changed with it. It ends with the "Commands:" line and a line break, so the first table
// entry has to follow it directly.
const char* const kIntroduction = R"HELP(qshost: the stand-in host for the Jukelet element module.

Usage: qshost [--module PATH] [--lock-wait SECONDS] COMMAND ARGUMENTS...

The module Jukelet.uqsx is loaded from --module PATH, else from beside the qshost executable, else from
../lib/jukelet beside it (the installed layout), else, when qshost runs from the build folder it was
built in, from that folder. Indexes count from 0; element i gets the identifier number i and
the text id jukelet<i> in published pages. Options begin with "--"; "--" ends them, so that a later
word may begin with "--" too. Negative numbers are plain words.

Every command that changes a project holds an exclusive lock on it from reading it to writing it back;
another run changing the same project waits for it, up to --lock-wait SECONDS (default 30), and then
fails with exit status 1.

Commands:
)HELP";

// Begins with the entry for help, indented like the table's entries, because help has no entry in
// kCommands and a search of the table does not find it. The text must therefore come straight
// after the last command, or this entry would be cut off from the list it completes. The exit
// statuses are plain text too and have to be kept in step with the code by hand.
const char* const kClosing = R"HELP(  help, --help
      Prints this text.

Exit status: 0 done; 2 bad input (unknown command or option, missing or extra argument, index out of
range, unreadable, damaged or foreign project or block, unknown member, a value that does not parse),
with a one-line message on stderr and no file changed; 1 a failure of the system (the module cannot be
found or lacks an export, a file cannot be written, the project stays locked by another run) or a
publish with warnings under --strict.
)HELP";
} // namespace

// Hands out a view and copies nothing. The array exists until the program ends, so a caller may
// keep the span or a pointer to one of its entries. The entries are const and cannot be changed
// through it.
std::span<const CommandInfo> CommandTable()
{
    // The span takes its length from the array type, so a new entry needs no count to be changed
    // anywhere.
    return kCommands;
}

// Joins the introduction, the help of each command in table order and the closing text into a new
// string on every call. The list of settable members is made during this call, through the entry's
// helpAppendix, because the table holds only the function and not its text.
std::string HelpText()
{
    // Copied into a string because the parts are appended to it; the constant itself stays as it
    // is.
    std::string text = kIntroduction;
    for (const CommandInfo& command : kCommands)
    {
        // No separator is added, since each text brings its own last line break. One that lacked
        // it would run into the next command's first line.
        text += command.help;
        // Unset for the commands whose help is complete as it stands, so it must be tested before
        // the call. For set, the help text ends with "Members:" and the appendix supplies the
        // names that belong below it, which is why it is added before the next command.
        if (command.helpAppendix)
            text += command.helpAppendix();
    }
    // The closing text goes last because it carries on the command list with the help entry before
    // it turns to the exit statuses.
    return text + kClosing;
}
} // namespace qshost

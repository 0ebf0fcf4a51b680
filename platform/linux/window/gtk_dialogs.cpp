// The save dialog and the message boxes on GTK 3, run without blocking the SDL window.
#include <SDL.h>
#include <SDL_syswm.h>
#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

#include <string>

#include "platform/linux/window/modal_loop.h"
#include "platform/linux/window/save_path.h"
#include "platform/linux/window/window_internal.h"

namespace corvane::platform {
namespace {

// gtkTried makes ensureGtk call gtk_init_check at most once, and gtkReady keeps its result.
// pumpGtkEvents checks gtkReady, so nothing is dispatched before GTK has started or when it failed
// to start.
bool gtkTried = false;
bool gtkReady = false;
// Never shown: the nominal parent of every dialog, so GTK treats them as owned dialogs. The real
// owner, the SDL window, is set on the X side once a dialog exists.
GtkWidget* ownerProxy = nullptr;

// Created once by prepareSaveDialog and reused by every runSaveDialog. While it is null,
// runSaveDialog returns nothing without showing a dialog.
GtkFileChooserNative* chooser = nullptr;
// Copied from the settings so that it outlives the caller's pointer. It is empty when the settings
// gave null.
std::string defaultExtension;
std::filesystem::path lastChosenPath;  // offered again by the next dialog

}  // namespace

// Later calls return the first attempt's result and never retry, even when that attempt failed.
bool detail::ensureGtk() {
  if (gtkTried) return gtkReady;
  gtkTried = true;
  // GTK must talk to the same X server as SDL to place its dialogs over the main window.
  const char* driver = SDL_GetCurrentVideoDriver();
  // The backend must be restricted before gtk_init_check, which is why this is done here. Under
  // any other SDL driver, GDK keeps its default choice of backends.
  if (driver != nullptr && std::string(driver) == "x11") gdk_set_allowed_backends("x11");
  g_set_prgname("corvane");
  g_set_application_name("Corvane");
  gtkReady = gtk_init_check(nullptr, nullptr) != FALSE;
  // ownerProxy is created only on success, so it is null whenever gtkReady is false.
  if (gtkReady) ownerProxy = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  return gtkReady;
}

GdkWindow* detail::mainGdkWindow() {
  // Caches the wrapped window. A failed lookup leaves it null, so the next call tries again.
  static GdkWindow* foreignOwner = nullptr;
#ifdef GDK_WINDOWING_X11
  // Without X11 support compiled in, this function always returns null.
  if (foreignOwner != nullptr || !ensureGtk()) return foreignOwner;
  GdkDisplay* display = gdk_display_get_default();
  SDL_Window* owner = mainSdlWindow();
  if (owner == nullptr || display == nullptr || !GDK_IS_X11_DISPLAY(display)) return nullptr;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  // SDL_GetWindowWMInfo needs info.version filled in by SDL_VERSION before the call.
  if (SDL_GetWindowWMInfo(owner, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return nullptr;
  foreignOwner = gdk_x11_window_foreign_new_for_display(display, info.info.x11.window);
#endif
  return foreignOwner;
}

namespace {

// Keeps a realized GTK window above the main window, as the window manager treats owned dialogs.
void keepAboveMainWindow(GtkWidget* dialog) {
  // When the main window cannot be reached, the dialog keeps only its GTK parent, ownerProxy.
  GdkWindow* owner = detail::mainGdkWindow();
  if (owner == nullptr) return;
  // Realizing creates the GdkWindow without showing it, so transient-for can be set before
  // gtk_widget_show maps the dialog.
  gtk_widget_realize(dialog);
  GdkWindow* dialogWindow = gtk_widget_get_window(dialog);
  if (dialogWindow != nullptr) gdk_window_set_transient_for(dialogWindow, owner);
}

// Windows-style patterns to GTK globs: "*.*" means every file, and letters match either case.
std::string globFor(const char* pattern) {
  const std::string windowsPattern(pattern);
  // Only the exact pattern "*.*" is special. For example, "*.WAV" becomes "*.[wW][aA][vV]".
  if (windowsPattern == "*.*") return "*";
  std::string glob;
  for (const char c : windowsPattern) {
    // Only ASCII letters are bracketed; every other byte, including UTF-8 bytes, is copied
    // unchanged.
    if (g_ascii_isalpha(c)) {
      glob += '[';
      glob += g_ascii_tolower(c);
      glob += g_ascii_toupper(c);
      glob += ']';
    } else {
      glob += c;
    }
  }
  return glob;
}

// ---- message dialogs -------------------------------------------------------------------------

struct DialogRun {
  // runModalLoop polls this flag. response stays GTK_RESPONSE_NONE until the handler runs.
  bool finished = false;
  int response = GTK_RESPONSE_NONE;
};

// The innermost message dialog being shown, so that cancelMessageDialog can close it when a quit
// arrives.
GtkWidget* openMessageDialog = nullptr;

void onDialogResponse(GtkDialog*, gint response, gpointer data) {
  auto* run = static_cast<DialogRun*>(data);
  run->response = response;
  run->finished = true;
}

void cancelMessageDialog() {
  if (openMessageDialog != nullptr) {
    // Emitting "response" runs onDialogResponse, which sets finished and ends runModalLoop, as the
    // loop's contract requires.
    gtk_dialog_response(GTK_DIALOG(openMessageDialog), GTK_RESPONSE_DELETE_EVENT);
  }
}

// Shows the dialog, waits for its answer while the main window keeps repainting, destroys it.
int runMessageDialog(GtkWidget* dialog) {
  DialogRun run;
  // &run points into this stack frame. That is valid because the dialog is destroyed before this
  // function returns.
  g_signal_connect(dialog, "response", G_CALLBACK(onDialogResponse), &run);
  gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
  gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER_ON_PARENT);
  keepAboveMainWindow(dialog);
  // The outer dialog is restored after this one closes, so a quit during the outer dialog still
  // cancels it.
  GtkWidget* outer = openMessageDialog;
  openMessageDialog = dialog;
  gtk_widget_show(dialog);
  gtk_window_present(GTK_WINDOW(dialog));
  // During a quit, the dialog is answered with GTK_RESPONSE_DELETE_EVENT through
  // cancelMessageDialog.
  detail::runModalLoop(run.finished, cancelMessageDialog);
  openMessageDialog = outer;
  gtk_widget_destroy(dialog);
  detail::pumpGtkEvents();  // let the dialog disappear at once
  return run.response;
}

GtkWidget* newMessageDialog(GtkMessageType type, GtkButtonsType buttons, const char* title,
                            const char* text) {
  GtkWidget* dialog = gtk_message_dialog_new(GTK_WINDOW(ownerProxy), GTK_DIALOG_MODAL, type, buttons,
                                             "%s", text);
  gtk_window_set_title(GTK_WINDOW(dialog), title);
  return dialog;
}

std::string displayName(const std::filesystem::path& path) {
  // Converts the name from the filename encoding to UTF-8 for display. GLib allocates the result,
  // so it is copied into a string and freed.
  gchar* name = g_filename_display_basename(path.c_str());
  std::string result(name);
  g_free(name);
  return result;
}

bool askToReplace(const std::filesystem::path& path) {
  const std::string question =
      "A file named \u201c" + displayName(path) + "\u201d already exists. Do you want to replace it?";
  GtkWidget* dialog =
      newMessageDialog(GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE, "Confirm Save As", question.c_str());
  gtk_message_dialog_format_secondary_text(
      GTK_MESSAGE_DIALOG(dialog), "The file already exists in \u201c%s\u201d. Replacing it will "
                                  "overwrite its contents.", displayName(path.parent_path()).c_str());
  gtk_dialog_add_buttons(GTK_DIALOG(dialog), "_Cancel", GTK_RESPONSE_CANCEL, "_Replace",
                         GTK_RESPONSE_ACCEPT, nullptr);
  // Cancel is the default, so pressing Enter does not overwrite the file.
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
  // Every other response counts as no, including the delete event sent on a quit.
  return runMessageDialog(dialog) == GTK_RESPONSE_ACCEPT;
}

void warnReadOnly(const std::filesystem::path& path, const char* title) {
  const std::string text = "\u201c" + displayName(path) + "\u201d is read-only.";
  GtkWidget* dialog = newMessageDialog(GTK_MESSAGE_WARNING, GTK_BUTTONS_OK, title, text.c_str());
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog),
                                           "Try again with a different file name.");
  runMessageDialog(dialog);
}

// ---- the file chooser ------------------------------------------------------------------------

DialogRun* chooserRun = nullptr;

// chooserRun is null outside chooseOnce, so a response that arrives at any other time is ignored.
void onChooserResponse(GtkNativeDialog*, gint response, gpointer) {
  if (chooserRun == nullptr) return;
  chooserRun->response = response;
  chooserRun->finished = true;
}

void cancelChooser() {
  // Sets finished directly, so runModalLoop ends whether or not hiding the chooser emits a
  // response.
  gtk_native_dialog_hide(GTK_NATIVE_DIALOG(chooser));
  if (chooserRun != nullptr) {
    chooserRun->response = GTK_RESPONSE_CANCEL;
    chooserRun->finished = true;
  }
}

// The chooser's own window, when GTK shows one in this process (no desktop portal).
void keepChooserAboveMainWindow() {
  // The windows in this list carry no added reference, so freeing the list alone is enough.
  GList* toplevels = gtk_window_list_toplevels();
  for (GList* item = toplevels; item != nullptr; item = item->next) {
    GtkWindow* candidate = GTK_WINDOW(item->data);
    // Matches only a visible chooser window whose GTK parent is ownerProxy. When a portal shows
    // the chooser, nothing matches and nothing changes.
    if (GTK_IS_FILE_CHOOSER(candidate) && gtk_window_get_transient_for(candidate) ==
                                              GTK_WINDOW(ownerProxy) &&
        gtk_widget_get_visible(GTK_WIDGET(candidate))) {
      keepAboveMainWindow(GTK_WIDGET(candidate));
    }
  }
  g_list_free(toplevels);
}

void offerLastPath() {
  // Before any path has been chosen, GTK's own defaults stay.
  if (lastChosenPath.empty()) return;
  GtkFileChooser* fileChooser = GTK_FILE_CHOOSER(chooser);
  gtk_file_chooser_set_current_folder(fileChooser, lastChosenPath.parent_path().c_str());
  // If the conversion fails, the result is null and the chooser keeps its current name.
  gchar* name = g_filename_to_utf8(lastChosenPath.filename().c_str(), -1, nullptr, nullptr, nullptr);
  if (name != nullptr) gtk_file_chooser_set_current_name(fileChooser, name);
  g_free(name);
}

// One round of the chooser: the path confirmed, or nothing.
std::optional<std::filesystem::path> chooseOnce() {
  offerLastPath();
  DialogRun run;
  // Points at the local run only while the loop runs. It is reset before run goes out of scope.
  chooserRun = &run;
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
  keepChooserAboveMainWindow();
  detail::runModalLoop(run.finished, cancelChooser);
  chooserRun = nullptr;
  detail::pumpGtkEvents();
  if (run.response != GTK_RESPONSE_ACCEPT) return std::nullopt;
  // Returns null for a choice with no local path.
  gchar* filename = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser));
  if (filename == nullptr) return std::nullopt;  // not a local file
  std::filesystem::path chosen(filename);
  g_free(filename);
  return chosen;
}

}  // namespace

void prepareSaveDialog(const SaveDialogSettings& settings) {
  // A second call does nothing, so settings passed after the chooser exists are ignored.
  if (chooser != nullptr || !detail::ensureGtk()) return;
  chooser = gtk_file_chooser_native_new(settings.title, GTK_WINDOW(ownerProxy),
                                        GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
  GtkFileChooser* fileChooser = GTK_FILE_CHOOSER(chooser);
  // GTK's confirmation covers only the name as typed. runSaveDialog asks again when it adds the
  // extension.
  gtk_file_chooser_set_do_overwrite_confirmation(fileChooser, TRUE);
  GtkFileFilter* first = nullptr;
  for (const FileFilter& filter : settings.filters) {
    GtkFileFilter* gtkFilter = gtk_file_filter_new();
    gtk_file_filter_set_name(gtkFilter, filter.description);
    gtk_file_filter_add_pattern(gtkFilter, globFor(filter.pattern).c_str());
    gtk_file_chooser_add_filter(fileChooser, gtkFilter);
    if (first == nullptr) first = gtkFilter;
  }
  // The first filter in the settings is the one selected initially.
  if (first != nullptr) gtk_file_chooser_set_filter(fileChooser, first);
  defaultExtension = settings.defaultExtension != nullptr ? settings.defaultExtension : "";
  // No user data is passed; the handler reaches the DialogRun through chooserRun.
  g_signal_connect(chooser, "response", G_CALLBACK(onChooserResponse), nullptr);
}

std::optional<std::filesystem::path> runSaveDialog() {
  if (chooser == nullptr) return std::nullopt;
  detail::waitForButtonRelease();
  // A quit deferred earlier, for example while waiting for the button release, keeps the dialog
  // from opening.
  if (detail::quitDeferred()) return std::nullopt;
  const char* title = gtk_native_dialog_get_title(GTK_NATIVE_DIALOG(chooser));
  // Repeats until a path is accepted, the chooser is cancelled or a quit arrives. A read-only file
  // or a refused replacement reopens the chooser, which offers the same path again through
  // lastChosenPath.
  for (;;) {
    const std::optional<std::filesystem::path> chosen = chooseOnce();
    if (!chosen || detail::quitDeferred()) return std::nullopt;
    const std::filesystem::path path = withDefaultExtension(*chosen, defaultExtension);
    // The path with the extension is stored, so the next round shows the name that was refused.
    lastChosenPath = path;
    if (isReadOnlyFile(path)) {
      warnReadOnly(path, title);
    } else {
      // The chooser asked about the name as typed; the name with the extension is asked here.
      const bool extensionAdded = path != *chosen;
      // When no extension was added, GTK has already confirmed the overwrite. If the typed name
      // "song" had no file but the name with the extension does, the question is asked here.
      if (!extensionAdded || !std::filesystem::exists(path) || askToReplace(path)) return path;
    }
    // A quit that arrived during a warning or a refused replacement ends the loop.
    if (detail::quitDeferred()) return std::nullopt;
  }
}

namespace {

void showMessage(GtkMessageType type, Uint32 sdlFlags, const char* caption, const char* text) {
  detail::waitForButtonRelease();
  if (!detail::ensureGtk()) {
    // The SDL message box is the fallback when GTK cannot start, and it runs outside runModalLoop.
    SDL_ShowSimpleMessageBox(sdlFlags, caption, text, detail::mainSdlWindow());
    return;
  }
  runMessageDialog(newMessageDialog(type, GTK_BUTTONS_OK, caption, text));
}

}  // namespace

void showErrorMessage(const char* caption, const char* text) {
  showMessage(GTK_MESSAGE_ERROR, SDL_MESSAGEBOX_ERROR, caption, text);
}

void showInformationMessage(const char* caption, const char* text) {
  showMessage(GTK_MESSAGE_INFO, SDL_MESSAGEBOX_INFORMATION, caption, text);
}

namespace detail {

bool pumpGtkEvents() {
  // pollWindowEvent calls this every 20 ms even with no dialog open. Until GTK has started, it
  // does nothing.
  if (!gtkReady) return false;
  bool any = false;
  while (gtk_events_pending()) {
    // FALSE means no blocking: the loop dispatches until the queue is empty, and any is true if at
    // least one event was handled.
    gtk_main_iteration_do(FALSE);
    any = true;
  }
  return any;
}

}  // namespace detail
}  // namespace corvane::platform

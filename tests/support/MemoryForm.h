/*
 * Each class writes every call it receives into public fields, and a test presets some of those
 * fields before driving the code under test, then reads them back. MemoryControls keeps texts,
 * list items and their int values, selections and item colours in maps keyed by control name.
 * RecordingCanvas appends each draw to a vector, returns a chosen handle from every load, and can
 * mark one picture as failing. ScriptedHost counts dialogs and the editor's own writes, keeps the
 * exit code, and hands out queued answers in turn. The three classes share no state with one
 * another.
 */
#pragma once

// In-memory stand-ins for the window, so the editor's handlers can be driven
// and watched without widgets: a form of named texts and lists, a canvas that
// records what is drawn, and a host with a scripted dialog answer.

#include "editor/Canvas.h"
#include "editor/Controls.h"
#include "editor/Host.h"
#include "support/Answers.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quarnet::testing {

// Unknown controls read as empty: text gives "", selectedIndex gives -1, itemText gives "" and
// itemValue gives 0, so a test needs to fill in only the controls it looks at.
class MemoryControls final : public Controls {
public:
    std::string text(std::string_view control) const override
    {
        // The string_view is copied into a std::string for each lookup because the maps compare
        // std::string keys.
        const auto it = texts.find(std::string(control));
        return it == texts.end() ? std::string() : it->second;
    }
    void setText(std::string_view control, const std::string& value) override
    {
        texts[std::string(control)] = value;
        // Every call is logged here, even one that writes the text already held, so a test can
        // count writes or check their order.
        writes.emplace_back(control);
    }
    void setItems(std::string_view control, std::span<const std::string> texts, std::span<const int> itemValues) override
    {
        // The parameter texts hides the member map of the same name, so here and on the next two
        // lines texts means the new item strings, not the control texts.
        items[std::string(control)].assign(texts.begin(), texts.end());
        std::vector<int>& carried = values[std::string(control)];
        // Values are padded with 0 or cut to the item count. With 3 items and values {5, 6}, the
        // control carries {5, 6, 0}.
        carried.assign(texts.size(), 0);
        std::copy_n(itemValues.begin(), std::min(itemValues.size(), texts.size()), carried.begin());
        // A new list drops any selection, so selectedIndex reads -1 until one is set again.
        selection.erase(std::string(control));
    }
    int selectedIndex(std::string_view control) const override
    {
        const auto it = selection.find(std::string(control));
        return it == selection.end() ? -1 : it->second;
    }
    void setSelectedIndex(std::string_view control, int index) override
    {
        // A negative index clears the selection, which matches the -1 that selectedIndex reports
        // for none.
        if (index < 0)
            selection.erase(std::string(control));
        else
            selection[std::string(control)] = index;
    }
    std::string itemText(std::string_view control, int index) const override
    {
        const auto it = items.find(std::string(control));
        // An unknown control or an index outside the list gives empty text instead of failing.
        if (it == items.end() || index < 0 || index >= static_cast<int>(it->second.size()))
            return {};
        return it->second[static_cast<std::size_t>(index)];
    }
    int itemValue(std::string_view control, int index) const override
    {
        const auto it = values.find(std::string(control));
        if (it == values.end() || index < 0 || index >= static_cast<int>(it->second.size()))
            return 0;
        return it->second[static_cast<std::size_t>(index)];
    }

    void setItemColours(std::string_view control, std::span<const Rgb> colours) override
    {
        // The colours are kept whole and are not checked against the number of items.
        itemColours[std::string(control)] = std::vector<Rgb>(colours.begin(), colours.end());
    }

    std::map<std::string, std::string> texts;
    std::map<std::string, std::vector<Rgb>> itemColours;
    // Unlike texts, this keeps repeats, so one control written twice appears twice.
    std::vector<std::string> writes; // control names in the order written
    std::map<std::string, int> selection;
    std::map<std::string, std::vector<std::string>> items;
    std::map<std::string, std::vector<int>> values;
};

// No pixels are made; each call is only appended to the matching vector or kept in a field.
class RecordingCanvas final : public Canvas {
public:
    struct Rectangle {
        int left, top, right, bottom;
        Rgb colour;
        friend bool operator==(const Rectangle&, const Rectangle&) = default;
    };
    struct PictureDraw {
        int picture, x, y;
        friend bool operator==(const PictureDraw&, const PictureDraw&) = default;
    };

    int loadPicture(const std::string& path) override
    {
        loadedPath = path;
        // Every load returns pictureToLoad, whatever the path; only the last path is kept.
        return pictureToLoad;
    }
    void releasePicture(int picture) override { released.push_back(picture); }
    bool drawPicture(int picture, int x, int y) override
    {
        // brokenPicture 0 marks no picture, so handle 0 is never refused. A refused draw is not
        // added to pictures.
        if (picture != 0 && picture == brokenPicture)
            return false;
        pictures.push_back({picture, x, y});
        return true;
    }
    void setPictureBrokenHandler(std::function<void(int)> handler) override { brokenHandler = std::move(handler); }
    // The picture turns out broken: drawing it fails from now on and, when
    // told is set, the handler hears of it, as between two events.
    void breakPicture(int picture, bool told)
    {
        brokenPicture = picture;
        // When told is false, only later draws fail and the handler never hears of it.
        if (told && brokenHandler)
            brokenHandler(picture);
    }
    void drawImage(const RgbImage& image, int x, int y) override { images.push_back({image, x, y}); }
    void setDrawColour(Rgb c) override { colour = c; }
    void drawRectangle(int left, int top, int right, int bottom) override
    {
        // Each rectangle takes the colour set last by setDrawColour.
        rectangles.push_back({left, top, right, bottom, colour});
    }
    void showOverlay(const RgbImage& image) override
    {
        overlay = image;
        // overlaysShown counts every show and is never lowered, while overlay holds only the
        // latest image until removeOverlay.
        ++overlaysShown;
    }
    void removeOverlay() override { overlay.reset(); }

    std::optional<RgbImage> overlay; // shown now
    int overlaysShown = 0;

    void drawTextLines(const std::vector<std::string>& lines, Rgb c) override { texts.push_back({lines, c}); }
    void showToast(const std::string& line) override { toasts.push_back(line); }
    std::vector<std::string> toasts; // in the order shown
    std::string lastToast() const { return toasts.empty() ? std::string() : toasts.back(); }

    int pictureToLoad = 7;
    int brokenPicture = 0;
    std::function<void(int)> brokenHandler;
    std::string loadedPath;
    std::vector<int> released;
    std::vector<PictureDraw> pictures;
    std::vector<Rectangle> rectangles;
    struct ImageDraw {
        RgbImage image;
        int x, y;
    };
    std::vector<ImageDraw> images;
    struct TextDraw {
        std::vector<std::string> lines;
        Rgb colour;
    };
    std::vector<TextDraw> texts;
    Rgb colour;
};

// Questions and dialogs are logged in the order asked. The queued answers are used up front to
// back.
class ScriptedHost final : public Host {
public:
    std::optional<std::string> askMapFilePath() override
    {
        ++dialogsShown;
        // nextAnswer is not used up: every call returns the same answer until a test changes it.
        return nextAnswer;
    }
    std::optional<std::string> askFileToOpen(FileKind kind, const std::string& proposed) override
    {
        return answerFileDialog(kind, proposed, false);
    }
    std::optional<std::string> askFileToSave(FileKind kind, const std::string& proposed) override
    {
        return answerFileDialog(kind, proposed, true);
    }
    void showMessage(const std::string& text) override { messages.push_back(text); }
    bool askYesNo(const std::string& text) override
    {
        questions.push_back(text);
        // whileAsking runs after the question is logged but before the answer is taken, so a test
        // can act while the question is open.
        if (whileAsking)
            whileAsking();
        return takeAnswer(answers, false);
    }
    HeldEditsAnswer askWriteDiscardCancel(const std::string& text) override
    {
        heldEditsQuestions.push_back(text);
        // With the queue empty the answer is cancel. Otherwise the front answer is removed and
        // returned.
        if (heldEditsAnswers.empty())
            return HeldEditsAnswer::cancel;
        const HeldEditsAnswer answer = heldEditsAnswers.front();
        heldEditsAnswers.erase(heldEditsAnswers.begin());
        return answer;
    }
    // Only a pointer is kept, so the editor must outlive any test use of shownTerrainEditor.
    void showTerrainEditor(terrainedit::TerrainEditor& editor) override { shownTerrainEditor = &editor; }
    void watchMapFile(const std::string& path) override { watchedPath = path; }
    void ownWriteStarting() override
    {
        ++ownWritesStarted;
        // The hook runs after the count is raised and before the write itself, so it sees
        // ownWritesStarted already one higher than ownWritesDone.
        if (whenOwnWriteStarts)
            whenOwnWriteStarts();
    }
    void ownWriteDone() override { ++ownWritesDone; }
    // Only the code is recorded; nothing is ended.
    void endProgram(int code) override { exitCode = code; }

    // A file dialog shown: what for, what it proposed, whether to save.
    struct FileDialog {
        FileKind kind;
        std::string proposed;
        bool save;
    };

    std::optional<std::string> nextAnswer;
    std::vector<std::string> messages;
    int dialogsShown = 0;
    std::optional<int> exitCode;
    // The Yes/No questions asked, and their answers in turn; No when none is left.
    std::vector<std::string> questions;
    std::vector<bool> answers;
    std::function<void()> whileAsking; // runs while a question is open
    // The write/discard/cancel questions asked, and their answers in turn; 取消 when none is left.
    std::vector<std::string> heldEditsQuestions;
    std::vector<HeldEditsAnswer> heldEditsAnswers;
    terrainedit::TerrainEditor* shownTerrainEditor = nullptr;
    std::vector<FileDialog> fileDialogs;
    std::vector<std::optional<std::string>> fileAnswers; // in turn; a cancel when none is left
    std::string watchedPath;
    // The editor's own writes to the map, told before and after each.
    int ownWritesStarted = 0;
    int ownWritesDone = 0;
    std::function<void()> whenOwnWriteStarts;

private:
    // Open and save dialogs draw from the one fileAnswers queue, so a test lists their answers in
    // the order the dialogs come, whatever their kind.
    std::optional<std::string> answerFileDialog(FileKind kind, const std::string& proposed, bool save)
    {
        fileDialogs.push_back({kind, proposed, save});
        return takeAnswer(fileAnswers, std::optional<std::string>());
    }
};

} // namespace quarnet::testing

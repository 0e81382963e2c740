/*
 * Lets a test read which pointer events an object heard, in what order and from which pointer.
 * Each handler passes its own word to one shared method, which appends to two lists and replaces
 * the last event.
 */
#pragma once
// A component that takes every pointer event and writes down what it got.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace uitest {

class Recorder : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
public:
    std::vector<std::string> got;
    // Runs parallel to the words, entry for entry, until a test clears only one of the lists.
    std::vector<int> pointerIds;
    engine::PointerEventData last;

    void OnPointerDown(engine::PointerEventData& d) override { Note("down", d); }
    void OnPointerUp(engine::PointerEventData& d) override { Note("up", d); }
    void OnPointerClick(engine::PointerEventData& d) override { Note("click", d); }
    void OnBeginDrag(engine::PointerEventData& d) override { Note("begin", d); }
    void OnDrag(engine::PointerEventData& d) override { Note("drag", d); }
    void OnEndDrag(engine::PointerEventData& d) override { Note("end", d); }

    // Matches whole words; one that was never noted gives 0.
    int Count(const std::string& what) const {
        int n = 0;
        for (auto& g : got) n += g == what;
        return n;
    }

private:
    void Note(const char* what, engine::PointerEventData& d) {
        got.push_back(what);
        pointerIds.push_back(d.pointerId);
        // Kept as a copy, so tests can read it after the handler has returned.
        last = d;
    }
};

}  // namespace uitest

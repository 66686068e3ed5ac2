#pragma once

#include "platform/core/Event.h"

#include <QWidget>

class QToolButton;

namespace tavimo {

// The up-down buttons beside a number field: two arrows that step Value by
// Increment within Min ... Max (they stop at the ends, never wrap) and raise
// Change. The field is the window's own: its Change handler writes Value
// into it, as the windows' up-downs have no buddy.
class UpDown : public QWidget {
    Q_OBJECT

public:
    explicit UpDown(QWidget* parent = nullptr);

    int Min() const { return min_; }
    int Max() const { return max_; }
    // Sets both ends; Value is brought into the new range without a Change.
    void setRange(int min, int max);
    int Increment() const { return increment_; }
    void setIncrement(int step);

    int Value() const { return value_; }
    // A value outside Min ... Max is refused: false, and Value stays as it
    // was. A new value raises Change.
    bool setValue(int value);

    // After Value changed, by an arrow or by setValue.
    Event<1> Change;

    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void step(int direction);

    QToolButton* up_;
    QToolButton* down_;
    int min_ = 0;
    int max_ = 10;
    int increment_ = 1;
    int value_ = 0;
};

} // namespace tavimo

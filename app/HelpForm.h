#pragma once
// The keys' list, a form inside the main window opened by F1: every row of the key table in the
// player's language. Esc, Enter or "[X]" closes it.
#include <QCoreApplication>
#include <QString>

#include <vector>

#include "toolkit/Controls.h"
#include "toolkit/Forms.h"

class HelpForm : public TForm {
    Q_DECLARE_TR_FUNCTIONS(HelpForm)

public:
    explicit HelpForm(QWidget& host);

    // The rows as the form shows them: the keys and what they do, translated.
    struct Row {
        QString keys;
        QString what;
    };
    static std::vector<Row> Rows();
    // A row as a reader speaks it: "Ctrl+N – shuffle a new game".
    static QString SpokenRow(const Row& row);

    TLabel* Title;
    TLabel* CloseMark;
    std::vector<TLabel*> Keys;
    std::vector<TLabel*> What;
};

/*
 * Renders the table's ranking as rows of page markup. The table fills the row fields and then
 * calls SetRanking, which opens the page; when the page asks for its "rank" attribute, Answer
 * builds the rows from those fields. They must therefore be complete before SetRanking is called.
 */
#include "tablerankpageform.h"

#include <new>

#include "kwltext.h"
#include "pagerequest.h"

namespace {
const PageFormBase::Look kRankLook = {0, 0, 225, 100, 7, 10, 45, 0, 0};
}

TableRankPageForm* TableRankPageForm::Create(DUVUWSEngine* engine, DUVUWSFrame* frame) {
    return new (std::nothrow) TableRankPageForm(engine, frame);
}

TableRankPageForm::TableRankPageForm(DUVUWSEngine* engine, DUVUWSFrame* frame)
    : PageFormBase(engine, frame, kAnchor, kRankLook, {{kContinueKey}, kLeaveKey, kCloseMs}), rowCount(0),
      firstRank(0), ownRow(0), table(nullptr) {
    for (int& v : rankValues)
        v = 0;
}

void TableRankPageForm::SetRanking(int ownRowIndex) {
    ownRow = ownRowIndex;
    OpenNewPage(TOVString(u"KWL_PlayUI_Rank.kwl"));
}

void TableRankPageForm::Answer(TOVStrings& values) {
    if (!PageRequest::IsAttribute(&values, u"rank")) return;
    // The announced count is limited to the arrays: 15 gives 11 rows, and -2 gives none and so an
    // empty answer.
    const int rows = rowCount < 0 ? 0 : (rowCount > kMaxRows ? kMaxRows : rowCount);
    TOVString all;
    for (int i = 0; i < rows; ++i) {
        // An ownRow outside the listed rows highlights nothing.
        const char16_t* pre = i == ownRow ? u"<pre color=16777088>" : u"<pre>";
        all += u"<tr><td>";
        all += pre;
        // With firstRank 8 the rows are numbered 8, 9, 10 and so on.
        all += TOVString((int)((unsigned)firstRank + (unsigned)i), 1); // wraps, as the server's number would
        all += u".</pre></td><td>";
        all += pre;
        all += KWLText::Escape(rankNames[i]); // names are the server's: text, never markup
        all += u"</pre></td><td>";
        all += pre;
        all += TOVString(rankValues[i], 1);
        all += u"</pre></td></tr>";
    }
    values[0] = all;
}

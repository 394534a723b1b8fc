/*
 * Holds two dialogs for product data. The first edits a text: the caller sets tag and limit,
 * execute loads the memo, the change handler applies upper case and the limit, and done turns the
 * text into the fields the tag selects. The second lists an item's raw materials, filled by Abrir,
 * and is hidden rather than finished.
 */
#include "stock/forms/VisualizadoresDoProduto.h"

#include "core/ui/AberturaDaJanela.h"
#include "core/ui/JanelaDentroDaTela.h"
#include "core/util/Error.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

TF_InfDetProd::TF_InfDetProd(QWidget *dono) : QDialog(dono)
{
    setObjectName(u"F_InfDetProd"_s);
    setWindowTitle(u"Informações detalhadas do produto"_s);
    auto *raiz = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(u"Memo1"_s);
    Memo1->setReadOnly(true);
    Memo1->installEventFilter(this);
    raiz->addWidget(Memo1);
    // Typed letters in upper case. The limit stops what is typed, as a
    // maximum length does: what goes past it is not taken, and a text that
    // came longer than the limit keeps its end when the user types into it.
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = Memo1->toPlainText();
        const qsizetype antes = m_anterior.size();
        qsizetype inicio = 0;
        while (inicio < t.size() && inicio < antes && t.at(inicio) == m_anterior.at(inicio))
            ++inicio;
        // Common start and common end enclose what was typed, and they may not overlap: going from
        // "AA" to "AAA" gives inicio 2 and fim 0, not 2 and 2.
        qsizetype fim = 0;
        while (fim < t.size() - inicio && fim < antes - inicio
               && t.at(t.size() - 1 - fim) == m_anterior.at(antes - 1 - fim))
            ++fim;
        QString certo = t;
        qsizetype cursor = Memo1->textCursor().position();
        // With a limit of 5, putting "xyz" into "ABCD" after the B gives "ABxyzCD": inicio and fim
        // are 2, cabe is 1, and the memo ends with "ABXCD" and the cursor at 3. Deleting from an
        // overlong text passes, because it doesn't grow.
        if (t.size() > m_limite && t.size() > antes) {
            // What was kept around the typed part, and room for the rest.
            const qsizetype cabe = std::max<qsizetype>(0, m_limite - (inicio + fim));
            certo = m_anterior.left(inicio) + t.mid(inicio, std::min(cabe, t.size() - inicio - fim))
                    + m_anterior.right(fim);
            cursor = inicio + std::min(cabe, t.size() - inicio - fim);
        }
        certo = certo.toUpper();
        m_anterior = certo;
        if (certo != t) {
            // setPlainText would fire textChanged again and puts the cursor at the start, hence
            // the blocked signal and the restored position.
            const QSignalBlocker b(Memo1);
            Memo1->setPlainText(certo);
            QTextCursor c = Memo1->textCursor();
            c.setPosition(int(std::min(cursor, certo.size())));
            Memo1->setTextCursor(c);
        }
    });
}

// Signals are blocked while loading, so the text is shown as it came, lower case and overlong
// included, until the user changes it. m_anterior is read back from the memo, whose line breaks
// may differ from the caller's.
int TF_InfDetProd::execute(const QString &texto)
{
    {
        const QSignalBlocker b(Memo1);
        Memo1->setPlainText(texto);
    }
    m_anterior = Memo1->toPlainText();
    return exec();
}

void TF_InfDetProd::setLimite(int n)
{
    // A negative limit becomes 0, which lets the text shrink but not grow.
    m_limite = std::max(0, n);
}

bool TF_InfDetProd::somenteLeitura() const
{
    return Memo1->isReadOnly();
}

void TF_InfDetProd::setSomenteLeitura(bool sim)
{
    Memo1->setReadOnly(sim);
}

void TF_InfDetProd::done(int resultado)
{
    // No cancel: whatever closes the dialog writes the text back.
    m_campos = EscritaDoTexto(m_tag, Memo1->toPlainText(), m_descricao);
    // The tag serves one opening: unless the caller sets it again before the next execute, the
    // first key pressed in the memo closes the dialog.
    m_tag = 0;
    QDialog::done(resultado);
}

// A field without a value is missing from the map rather than empty, so a caller can tell the two
// apart; avancar is always there.
QVariantMap TF_InfDetProd::camposComoMapa() const
{
    QVariantMap m;
    auto por = [&m](const char *nome, const std::optional<QString> &v) {
        if (v)
            m.insert(QString::fromLatin1(nome), *v);
    };
    por("obsit", m_campos.obsit);
    por("obs", m_campos.obs);
    por("obs2", m_campos.obs2);
    por("numserie", m_campos.numserie);
    m.insert(u"avancar"_s, m_campos.avancar);
    return m;
}

void TF_InfDetProd::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (!ui::AberturaDaJanela(evento))
        return;
    // On the screen's centre, not over the screen that opened it.
    ui::CentrarNaTela(this);
}

bool TF_InfDetProd::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == Memo1 && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        // Esc closes with whatever tag. Outside 1 to 7 every key does, so the text can't be typed
        // into then.
        if (tecla == Qt::Key_Escape || m_tag < 1 || m_tag > 7) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

TF_FormulaDoItem::TF_FormulaDoItem(QWidget *dono) : QDialog(dono)
{
    setObjectName(u"F_FormulaDoItem"_s);
    setWindowTitle(u"Visualização da Formula do Produto"_s);
    auto *raiz = new QVBoxLayout(this);
    DBGrid1 = new QTableWidget(0, 6, this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setHorizontalHeaderLabels({u"Código"_s, u"Produto"_s, u"UND"_s, u"QTDE"_s, u"Preço"_s, u"LOC"_s});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    raiz->addWidget(DBGrid1, 1);
    auto *barra = new QHBoxLayout;
    barra->addWidget(new QLabel(u"Materias Primas:"_s, this));
    lbqtd = new QLabel(u"0"_s, this);
    lbqtd->setObjectName(u"lbqtd"_s);
    barra->addWidget(lbqtd, 1);
    auto *fechar = new QPushButton(u"&Fechar"_s, this);
    fechar->setObjectName(u"btnFechar"_s);
    fechar->setAutoDefault(false);
    connect(fechar, &QPushButton::clicked, this, &QDialog::hide);
    barra->addWidget(fechar);
    raiz->addLayout(barra);
}

// Fills the grid but doesn't show the dialog, which is left to the caller. The reading comes
// first, so if it throws, the former rows and count stay.
void TF_FormulaDoItem::Abrir(Session &session, ConsultaDaFormula consulta, int cdorc, int emporc,
                             const QString &deitem, int empitem)
{
    const QList<MateriaPrimaDoItem> linhas = FormulaDoItem(session, consulta, cdorc, emporc, deitem, empitem);
    DBGrid1->setRowCount(int(linhas.size()));
    for (int r = 0; r < linhas.size(); ++r) {
        const MateriaPrimaDoItem &m = linhas[r];
        const QStringList celulas{QString::number(m.cditem), m.deitem, m.undmp, m.qtde.toString(2),
                                  m.preco.toString(2), QString::number(m.loc)};
        for (int c = 0; c < celulas.size(); ++c)
            DBGrid1->setItem(r, c, new QTableWidgetItem(celulas[c]));
    }
    lbqtd->setText(QString::number(linhas.size()));
}

void TF_FormulaDoItem::keyPressEvent(QKeyEvent *evento)
{
    // QDialog would answer Esc with reject(); taking it here makes the key hide the dialog just as
    // the button does.
    if (evento->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QDialog::keyPressEvent(evento);
}

} // namespace vx::stock

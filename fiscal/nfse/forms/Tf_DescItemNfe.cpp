/*
 * Lets the user edit one billing description in a modal dialog with a length limit. Preparar loads
 * the text and remembers it, each change passes through limitar, which cuts and counts, and
 * btnSalvarClick hands the result to the aoSalvar callback, whose answer decides whether the
 * dialog closes. The dialog itself stores nothing.
 */
#include "fiscal/nfse/forms/Tf_DescItemNfe.h"

#include "core/ui/ControlesNomeados.h"
#include "core/ui/TStyles.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTextCursor>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::nfse {

Tf_DescItemNfe::Tf_DescItemNfe(int cditem_, int cdemp_, int seq_, int numnf_, QWidget *parent)
    : QDialog(parent), cditem(cditem_), cdemp(cdemp_), seq(seq_), numnf(numnf_)
{
    setObjectName(u"f_DescItemNfe"_s);
    setModal(true);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(u"Memo1"_s);
    btnSalvar = new QPushButton(u"SALVAR"_s, this);
    btnSalvar->setObjectName(u"btnSalvar"_s);
    btnSalvar->setAutoDefault(false);
    btnCancelar = new QPushButton(u"CANCELAR"_s, this);
    btnCancelar->setObjectName(u"btnCancelar"_s);
    btnCancelar->setAutoDefault(false);
    btnLimpar = new QPushButton(u"LIMPAR"_s, this);
    btnLimpar->setObjectName(u"btnLimpar"_s);
    btnLimpar->setAutoDefault(false);
    lbContador = new QLabel(this);
    lbContador->setObjectName(u"lbContador"_s);
    auto *titulo = new QLabel(u"DESCRIÇÃO DO FATURAMENTO DA NOTA FISCAL"_s, this);
    titulo->setObjectName(u"Label3"_s);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(lbContador);
    botoes->addStretch();
    botoes->addWidget(btnLimpar);
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnCancelar);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(titulo);
    raiz->addWidget(Memo1, 1);
    raiz->addLayout(botoes);
    resize(520, 260);
    ui::controles::pintarFundo(this, TStyles::atual().BackgroundColor);
    connect(btnSalvar, &QPushButton::clicked, this, &Tf_DescItemNfe::btnSalvarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnLimpar, &QPushButton::clicked, Memo1, &QPlainTextEdit::clear);
    connect(Memo1, &QPlainTextEdit::textChanged, this, &Tf_DescItemNfe::limitar);
    // No change has been signalled yet, so without this call the counter would start blank.
    limitar();
}

// Tag 1 has the shorter limit; every other tag gets 1000.
int Tf_DescItemNfe::limite() const { return m_tag == 1 ? 500 : 1000; }

void Tf_DescItemNfe::setTag(int tag)
{
    m_tag = tag;
    // A change of tag can lower the limit under the text already there: 800 characters are cut to
    // 500 when the tag becomes 1.
    limitar();
}

// The stored texts hold this much: what does not fit is refused as it is
// typed or pasted, not dropped when the line is saved.
void Tf_DescItemNfe::limitar()
{
    const QString texto = Memo1->toPlainText();
    if (texto.size() > limite()) {
        // Setting the text would signal a change and run this method again from inside itself.
        const QSignalBlocker bloqueio(Memo1);
        QTextCursor c = Memo1->textCursor();
        // Replacing the text sends the cursor to the start, so its place is kept, but no further
        // than the limit. With a limit of 500, pasting 20 characters at position 490 of a 495
        // character text gives 515 with the cursor at 510; the text is cut to 500 and the cursor
        // goes to 500.
        const int posicao = std::min<int>(c.position(), limite());
        Memo1->setPlainText(texto.left(limite()));
        c = Memo1->textCursor();
        c.setPosition(posicao);
        Memo1->setTextCursor(c);
    }
    const int usados = std::min<int>(Memo1->toPlainText().size(), limite());
    lbContador->setText(u"%1 de %2 caracteres"_s.arg(usados).arg(limite()));
}

void Tf_DescItemNfe::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

void Tf_DescItemNfe::Preparar(const QString &texto, const QString &titulo)
{
    Memo1->setPlainText(texto);
    // The reference for alterado, so it has to be set on each loading.
    m_inicial = texto;
    setWindowTitle(titulo);
    Memo1->setFocus();
}

bool Tf_DescItemNfe::alterado() const
{
    return Memo1->toPlainText() != m_inicial;
}

void Tf_DescItemNfe::btnSalvarClick()
{
    // With no change or no callback there is nothing to hand over, and the dialog closes as
    // accepted.
    if (!alterado() || !aoSalvar) {
        accept();
        return;
    }
    // When the callback answers false the dialog stays open with the text intact.
    if (aoSalvar(Memo1->toPlainText()))
        accept();
}

} // namespace vx::nfse

/*
 * Asks for the CPF or CNPJ to print on an NFC-e and returns it without punctuation. Callers use
 * execute(), which blocks until the dialog closes and returns FCPF_CNPJ. Showing the dialog or
 * switching the kind sets that field to a row of zeros, and only confirming replaces it, so a
 * cancelled dialog returns the zeros. TeclouEsc tells a cancel by Escape from other ways of
 * closing.
 */
#include "sales/forms/TF_CpfNFC.h"

#include "core/ui/AberturaDaJanela.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TStyles.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace vx::sales {

namespace {

const QString Zeros = QStringLiteral("00000000000000");

// The characters of an input mask that stand for a typed character; any
// other is a literal shown as it is.
bool posicaoDigitavel(QChar c)
{
    return QStringLiteral("AaNnXx90Dd#HhBb").contains(c);
}

} // namespace

const QString TF_CpfNFC::MascaraDoCpf = QStringLiteral("999.999.999-99;_");
const QString TF_CpfNFC::MascaraDoCnpj = QStringLiteral("99.999.999/9999-99;_");

// Walks the mask and the shown text side by side, keeping only the places that can be typed in.
// With the CPF mask, "123.4__.___-__" gives "1234": dots and dash are skipped, unfilled places
// become blanks, and trailing blanks are cut. A gap between digits stays as a blank, so "1_3"
// gives "1 3".
QString TF_CpfNFC::TextoSemALiteral(const QString &mostrado, const QString &mascara)
{
    // Drops the part after the semicolon, which names the blank character and has no place in the
    // shown text.
    const QString formato = mascara.section(u';', 0, 0);
    QString r;
    for (qsizetype i = 0; i < formato.size() && i < mostrado.size(); ++i) {
        if (!posicaoDigitavel(formato.at(i)))
            continue;
        const QChar c = mostrado.at(i);
        r += c == u'_' ? QChar(u' ') : c;
    }
    while (r.endsWith(u' '))
        r.chop(1);
    return r;
}

TF_CpfNFC::TF_CpfNFC(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TF_CpfNFC"));
    setWindowTitle(QStringLiteral("Informe o CPF para a impressão do NFC-e"));
    const TStyles &tema = TStyles::atual();
    ui::controles::pintarFundo(this, tema.BackgroundColor);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 12);
    QFrame *faixa = ui::controles::faixa(this, "Panel1", tema.SecondaryColor);
    auto *linhaDaFaixa = new QHBoxLayout(faixa);
    QLabel *titulo = ui::controles::rotulo(faixa, "Label2", QStringLiteral("CPF na nota?"));
    titulo->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    linhaDaFaixa->addWidget(titulo);
    raiz->addWidget(faixa);

    auto *corpo = new QVBoxLayout;
    corpo->setContentsMargins(12, 0, 12, 0);
    auto *tipos = new QHBoxLayout;
    RadioButton1 = new QRadioButton(QStringLiteral("CPF"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("CNPJ"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    tipos->addWidget(RadioButton1);
    tipos->addWidget(RadioButton2);
    tipos->addStretch();
    corpo->addLayout(tipos);
    auto *campo = new QHBoxLayout;
    campo->addWidget(ui::controles::rotulo(this, "Label1", QStringLiteral("CPF/CNPJ.:")));
    Maskedit1 = new QLineEdit(this);
    Maskedit1->setObjectName(QStringLiteral("Maskedit1"));
    Maskedit1->installEventFilter(this);
    campo->addWidget(Maskedit1, 1);
    corpo->addLayout(campo);
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    corpo->addWidget(Button1, 0, Qt::AlignRight);
    raiz->addLayout(corpo);

    FCPF_CNPJ = Zeros;
    // clicked is emitted for the user's own clicks, not by setChecked(), so keyPressEvent() calls
    // aplicarMascara() itself after F1 and F2.
    connect(RadioButton1, &QRadioButton::clicked, this, &TF_CpfNFC::aplicarMascara);
    connect(RadioButton2, &QRadioButton::clicked, this, &TF_CpfNFC::aplicarMascara);
    connect(Button1, &QPushButton::clicked, this, &TF_CpfNFC::confirmar);
}

QString TF_CpfNFC::execute()
{
    TeclouEsc = false;
    exec();
    return FCPF_CNPJ;
}

void TF_CpfNFC::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The showing starts on the kind checked; the window coming back from
    // the desktop keeps what was typed.
    if (ui::AberturaDaJanela(e))
        aplicarMascara();
}

// Starts the entry over for the kind checked. The answer goes back to zeros together with the
// text, so nothing from the other kind can be returned.
void TF_CpfNFC::aplicarMascara()
{
    Maskedit1->setInputMask(RadioButton2->isChecked() ? MascaraDoCnpj : MascaraDoCpf);
    Maskedit1->clear();
    FCPF_CNPJ = Zeros;
    Maskedit1->setFocus();
    Maskedit1->setCursorPosition(0);
}

// displayText() keeps the unfilled places, so its characters line up with the mask. Confirming a
// blank field returns an empty string, not the zeros.
void TF_CpfNFC::confirmar()
{
    FCPF_CNPJ = TextoSemALiteral(Maskedit1->displayText(), Maskedit1->inputMask());
    accept();
}

void TF_CpfNFC::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_F1:
        RadioButton1->setChecked(true);
        aplicarMascara();
        return;
    case Qt::Key_F2:
        RadioButton2->setChecked(true);
        aplicarMascara();
        return;
    case Qt::Key_Escape:
        // The answer stays the zeros given at the showing or the last switch.
        TeclouEsc = true;
        // Left to QDialog, Escape would also reject the dialog but without setting TeclouEsc.
        reject();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        confirmar();
        return;
    default: QDialog::keyPressEvent(e);
    }
}

// The field has the focus and would get these keys first, so they are passed to the dialog's
// handling here. Returning true keeps the field from handling them as well.
bool TF_CpfNFC::eventFilter(QObject *o, QEvent *e)
{
    if (o == Maskedit1 && e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        if (ui::controles::ehEnter(k)) {
            confirmar();
            return true;
        }
        if (k->key() == Qt::Key_F1 || k->key() == Qt::Key_F2 || k->key() == Qt::Key_Escape) {
            keyPressEvent(const_cast<QKeyEvent *>(k));
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

} // namespace vx::sales

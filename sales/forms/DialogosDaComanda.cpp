/*
 * Asks the questions that go with a tab in four modal dialogs: an item's note, the delivery fee,
 * the bill to give change for and the delivery person. The caller uses an execute method, which
 * fills the fields, blocks in exec and returns the answer. Leaving without confirming gives back
 * the incoming amount in the fee and change dialogs and an empty optional in the delivery
 * person's. Both amount dialogs read typed text through the same helper, so they accept the same
 * notation.
 */
#include "sales/forms/DialogosDaComanda.h"

#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::sales {

namespace {

// An amount as typed: "." groups thousands, "," the decimals.
std::optional<Currency> valorDigitado(const QString &texto)
{
    // Points are dropped wherever they stand, so "1.250,50" is parsed as "1250,50", while "7.50"
    // becomes "750". Text that cannot be parsed gives an empty optional, and callers decide what
    // that means.
    QString t = texto.trimmed();
    t.remove(u'.');
    return Currency::parse(t);
}

} // namespace

Tf_obsitem::Tf_obsitem(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(u"Observação do Item"_s);
    // Asked while the tab screen fills the screen: it must not go behind it.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *l = new QVBoxLayout(this);
    l->addWidget(new QLabel(u"Você tem alguma observação para este item?"_s, this));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(u"Edit1"_s);
    Edit1->setMaxLength(60);
    BitBtn1 = new QPushButton(u"OK"_s, this);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    l->addWidget(Edit1);
    l->addWidget(BitBtn1);
    // textEdited is emitted for the user's typing and not for setText, so writing the capitals
    // back does not call this again.
    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString &t) { Edit1->setText(t.toUpper()); });
    // Enter leads to OK and waits there: the note is given by OK alone.
    ui::TeclasDaTela::de(this).enterAvanca({Edit1});
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        // The note is stored only here. Closing the dialog in another way leaves obsitem as it
        // was, and execute returns that.
        obsitem = Edit1->text().trimmed();
        accept();
    });
}

QString Tf_obsitem::execute()
{
    Edit1->setFocus();
    exec();
    return obsitem;
}

TF_taxadeentrega::TF_taxadeentrega(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(u"Taxa de entrega"_s);
    auto *l = new QVBoxLayout(this);
    l->addWidget(new QLabel(u"Taxa de entrega"_s, this));
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(u"Valor: R$"_s, this));
    edtTaxaDeEntrega = new QLineEdit(this);
    edtTaxaDeEntrega->setObjectName(u"edtTaxaDeEntrega"_s);
    linha->addWidget(edtTaxaDeEntrega);
    l->addLayout(linha);
    btnCancelar = new QPushButton(u"&Cancelar"_s, this);
    btnConfirmar = new QPushButton(u"&Confirmar"_s, this);
    // In a QDialog, Enter would otherwise press an auto-default button, in addition to what the
    // fee field does with the key.
    btnConfirmar->setAutoDefault(false);
    btnCancelar->setAutoDefault(false);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnCancelar);
    botoes->addWidget(btnConfirmar);
    l->addLayout(botoes);
    connect(btnConfirmar, &QPushButton::clicked, this, &TF_taxadeentrega::btnConfirmarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    ui::TeclasDaTela::de(this).enterFaz(edtTaxaDeEntrega, [this] {
        btnConfirmarClick();
        return false;
    });
}

// Starts with the earlier fee as both the result and the value to restore. The confirmation flag
// is cleared on each call, so a confirmation from a previous use cannot count for this one.
Currency TF_taxadeentrega::execute(Currency anterior)
{
    vlrTxAnt = anterior;
    vlrtaxa = anterior;
    m_confirmado = false;
    edtTaxaDeEntrega->setText(anterior.toString(2, false));
    edtTaxaDeEntrega->selectAll();
    exec();
    return vlrtaxa;
}

// An empty field does nothing and keeps the dialog open. Unreadable or negative amounts get a
// message; zero is accepted as a fee.
void TF_taxadeentrega::btnConfirmarClick()
{
    if (edtTaxaDeEntrega->text().trimmed().isEmpty())
        return;
    const std::optional<Currency> v = valorDigitado(edtTaxaDeEntrega->text());
    if (!v || v->isNegative()) {
        MensagemOK(u"Informe a taxa de entrega como um valor, por exemplo 7,50."_s);
        return;
    }
    vlrtaxa = *v;
    // Must be set before accept, because accept runs done, which puts the earlier fee back while
    // the flag is false.
    m_confirmado = true;
    accept();
}

void TF_taxadeentrega::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

// accept and reject both end here, and so does the window's close button, which QDialog treats as
// a reject. One check therefore covers every way out.
void TF_taxadeentrega::done(int r)
{
    // However it closes without a confirmation, the tab keeps its fee.
    if (!m_confirmado)
        vlrtaxa = vlrTxAnt;
    QDialog::done(r);
}

TFRMTrocoComanda::TFRMTrocoComanda(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(u"Informar Troco"_s);
    auto *l = new QVBoxLayout(this);
    l->addWidget(new QLabel(u"Troco pra quanto?"_s, this));
    lbtotal = new QLabel(this);
    EdtTrocoPara = new QLineEdit(this);
    EdtTrocoPara->setObjectName(u"EdtTrocoPara"_s);
    EdtTrocoPara->setAlignment(Qt::AlignRight);
    lbTroco = new QLabel(this);
    l->addWidget(new QLabel(u"Total"_s, this));
    l->addWidget(lbtotal);
    l->addWidget(new QLabel(u"Nota"_s, this));
    l->addWidget(EdtTrocoPara);
    l->addWidget(new QLabel(u"Troco"_s, this));
    l->addWidget(lbTroco);
    btnConfirmar = new QPushButton(u"Confirmar"_s, this);
    btnConfirmar->setObjectName(u"btnConfirmar"_s);
    btnCancelar = new QPushButton(u"Cancelar"_s, this);
    btnConfirmar->setAutoDefault(false);
    btnCancelar->setAutoDefault(false);
    l->addWidget(btnConfirmar);
    l->addWidget(btnCancelar);
    // Lets eventFilter see the keys of the bill field before the field itself handles them.
    EdtTrocoPara->installEventFilter(this);
    // The point is a thousands point of the bill, dropped when it is read.
    ui::TeclasDaTela::de(this)
        .somenteDigitos(EdtTrocoPara, u"\rInforme somente números!"_s, u",."_s)
        // The change is worked out by Enter itself: the field's exit only
        // follows a focus change, which a window not yet active never sees.
        .enterFaz(EdtTrocoPara, [this] {
            EdtTrocoParaExit();
            return true;
        })
        .enterAvanca({EdtTrocoPara});
    connect(btnConfirmar, &QPushButton::clicked, this, &TFRMTrocoComanda::btnConfirmarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Leaving the field also recalculates, even on the way to Cancelar. That is harmless to the
    // result, since only btnConfirmarClick changes m_trocoPara.
    connect(EdtTrocoPara, &QLineEdit::editingFinished, this, &TFRMTrocoComanda::EdtTrocoParaExit);
}

// The incoming bill is stored as the answer at once, so cancelling returns it unchanged.
Currency TFRMTrocoComanda::execute(Currency total, Currency trocoPara)
{
    m_total = total;
    m_trocoPara = trocoPara;
    lbtotal->setText(total.toString());
    EdtTrocoPara->setText(trocoPara.toString());
    const Currency troco = trocoPara - total;
    // A bill below the total would give a negative change, shown as zero: for a total of 37,50, a
    // bill of 50,00 shows 12,50 and one of 20,00 shows 0,00.
    lbTroco->setText(troco > Currency() ? troco.toString() : u"0,00"_s);
    EdtTrocoPara->setFocus();
    exec();
    return m_trocoPara;
}

// Rewrites the field in the standard format and works out the change. Unreadable text counts as
// zero. With a total of 80,00, typing 100 gives 20,00 of change; typing 50 resets both bill and
// change to 0,00. A bill equal to the total is kept, with zero change.
void TFRMTrocoComanda::EdtTrocoParaExit()
{
    const Currency nota = valorDigitado(EdtTrocoPara->text()).value_or(Currency());
    if (nota < m_total) {
        EdtTrocoPara->setText(u"0,00"_s);
        lbTroco->setText(u"0,00"_s);
        return;
    }
    EdtTrocoPara->setText(nota.toString());
    lbTroco->setText((nota - m_total).toString());
}

void TFRMTrocoComanda::btnConfirmarClick()
{
    // Recalculated first, so the text read next is already normalised: confirming returns either
    // zero or a bill that covers the total.
    EdtTrocoParaExit();
    m_trocoPara = valorDigitado(EdtTrocoPara->text()).value_or(Currency());
    accept();
}

bool TFRMTrocoComanda::eventFilter(QObject *o, QEvent *e)
{
    if (o == EdtTrocoPara && e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

TFRMConfirmaMotoristaComanda::TFRMConfirmaMotoristaComanda(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(u"Informe o entregador"_s);
    auto *l = new QVBoxLayout(this);
    l->addWidget(new QLabel(u"Informe o entregador"_s, this));
    lbbairro = new QLabel(this);
    cbMotorista = new QComboBox(this);
    cbMotorista->setObjectName(u"cbMotorista"_s);
    cbMotorista->setEditable(true);
    btnconfirmar = new QPushButton(u"CONFIRMAR"_s, this);
    btnconfirmar->setObjectName(u"btnconfirmar"_s);
    Button1 = new QPushButton(u"CANCELAR"_s, this);
    // The element type is spelled out because the pointers are of different classes and a plain
    // braced list could not deduce a common one.
    for (QWidget *w : std::initializer_list<QWidget *>{lbbairro, cbMotorista, btnconfirmar, Button1})
        l->addWidget(w);
    // Enter in the box leads to CONFIRMAR; it chooses nothing by itself.
    ui::TeclasDaTela::de(this).enterAvanca({cbMotorista});
    connect(btnconfirmar, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
}

// Fills the box and selects the current person by name. Entries are expected to hold four
// characters of code, one separator and the name: for "0012 NOME", mid(5) leaves "NOME". With no
// match the first entry is selected, and with repeated names the last one wins, as the loop does
// not stop.
void TFRMConfirmaMotoristaComanda::preparar(const QStringList &motoristas, const QString &atual, const QString &bairro)
{
    cbMotorista->clear();
    cbMotorista->addItems(motoristas);
    lbbairro->setText(bairro);
    int i = 0;
    for (int k = 0; k < motoristas.size(); ++k)
        if (!atual.trimmed().isEmpty() && motoristas.at(k).mid(5).trimmed() == atual.trimmed())
            i = k;
    cbMotorista->setCurrentIndex(motoristas.isEmpty() ? -1 : i);
}

// The box is editable, so typed text also loses its first five characters; anything of five or
// fewer gives an empty name.
QString TFRMConfirmaMotoristaComanda::escolhido() const
{
    return cbMotorista->currentText().mid(5).trimmed();
}

// An empty optional means the dialog was cancelled, whereas an empty string means it was confirmed
// without a usable name.
std::optional<QString> TFRMConfirmaMotoristaComanda::execute(const QStringList &motoristas, const QString &atual,
                                                             const QString &bairro)
{
    preparar(motoristas, atual, bairro);
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return escolhido();
}

// The counterpart of preparar that matches by code: "0012 NOME" gives 12 from its first four
// characters. A current code of zero or less matches nothing and leaves the first entry selected,
// or none if the list is empty.
void TFRMConfirmaMotoristaComanda::prepararParaVenda(const QStringList &motoristas, int codconfAtual,
                                                     const QString &bairro)
{
    cbMotorista->clear();
    cbMotorista->addItems(motoristas);
    lbbairro->setText(bairro);
    int i = motoristas.isEmpty() ? -1 : 0;
    for (int k = 0; k < motoristas.size(); ++k)
        if (codconfAtual > 0 && motoristas.at(k).left(4).toInt() == codconfAtual)
            i = k;
    cbMotorista->setCurrentIndex(i);
}

// The four characters must form a number as a whole: "0012 NOME" and a typed "12" both give 12,
// but "12 NOME" yields "12 N" and so 0.
int TFRMConfirmaMotoristaComanda::codigoEscolhido() const
{
    return cbMotorista->currentText().trimmed().left(4).toInt();
}

// Cancelling gives an empty optional, which callers must keep apart from 0, a confirmation without
// a readable code.
std::optional<int> TFRMConfirmaMotoristaComanda::executarParaVenda(const QStringList &motoristas, int codconfAtual,
                                                                   const QString &bairro)
{
    prepararParaVenda(motoristas, codconfAtual, bairro);
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return codigoEscolhido();
}

} // namespace vx::sales

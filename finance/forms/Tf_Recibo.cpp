/*
 * Fills in a loose receipt, stores it and prints it. Callers supply the starting values through
 * dynamic properties, which showEvent reads on opening, or through NovoRecibo with the values as
 * data. The amount in words is derived: DBEdit8Exit rebuilds it from the value box, on opening and
 * whenever that box is left. Printing checks the date and the value, stores the receipt through
 * the data module and then prints the same record.
 */
#include "finance/forms/Tf_Recibo.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_RECIBO.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/Numbers.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/receivables/BaixaEmLote.h"
#include "finance/receivables/ListasDaFinanca.h"
#include "finance/receivables/Recibo.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

// Widgets come first, then layouts, then connections, since each step uses the pointers of the one
// before.
Tf_Recibo::Tf_Recibo(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"Tf_Recibo"_s);
    setWindowTitle(u".: Emissão de Recibo Avulso"_s);
    DBEdit1 = CaixaDeData(this, "DBEdit1");
    DBEdit3 = Caixa(this, "DBEdit3", 60);
    SpeedButton1 = Botao(this, "SpeedButton1", u"F2"_s);
    // Clicked, never tabbed into: Enter in the name goes on to the CNPJ/CPF.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    DBEdit4 = Caixa(this, "DBEdit4", 18);
    DBEdit5 = Caixa(this, "DBEdit5", 60);
    DBEdit6 = Caixa(this, "DBEdit6", 60);
    DBEdit7 = Caixa(this, "DBEdit7", 60);
    DBEdit8 = Caixa(this, "DBEdit8");
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(u"Memo1"_s);
    // The words come from the value box, so the user cannot edit them or stop there with the
    // keyboard.
    Memo1->setReadOnly(true);
    Memo1->setFocusPolicy(Qt::NoFocus);
    CheckBox1 = new QCheckBox(u"Imprimir na Matricial"_s, this);
    cbimp2vias = new QCheckBox(u"Imprimir 2 Vias"_s, this);
    BitBtn1 = Botao(this, "BitBtn1", u"Imprimir"_s);
    BitBtn2 = Botao(this, "BitBtn2", u"Fechar"_s);

    auto *nome = new QHBoxLayout;
    nome->addWidget(DBEdit3);
    nome->addWidget(SpeedButton1);
    auto *f = new QFormLayout;
    f->addRow(u"Data"_s, DBEdit1);
    f->addRow(u"Nome do Cliente"_s, nome);
    f->addRow(u"CNPJ/CPF"_s, DBEdit4);
    f->addRow(u"Referente"_s, DBEdit5);
    f->addRow(QString(), DBEdit6);
    f->addRow(QString(), DBEdit7);
    f->addRow(u"Valor"_s, DBEdit8);
    f->addRow(u"Extenso"_s, Memo1);
    auto *b = new QHBoxLayout;
    b->addWidget(CheckBox1);
    b->addWidget(cbimp2vias);
    b->addStretch();
    b->addWidget(BitBtn1);
    b->addWidget(BitBtn2);
    auto *l = new QVBoxLayout(this);
    l->addLayout(f);
    l->addLayout(b);

    for (QLineEdit *e : {DBEdit3, DBEdit5, DBEdit6, DBEdit7})
        MaiusculasAoDigitar(e);
    // Reapplies the CPF/CNPJ mask after each change of the text, whether typed, pasted or set by
    // code.
    connect(DBEdit4, &QLineEdit::textChanged, this, [this](const QString &t) {
        const QString m = MascaraCpfCnpj(t);
        if (m != t) {
            // Setting the masked text would emit textChanged again and re-enter this handler; the
            // blocker stops that until the text is in place.
            QSignalBlocker bloqueio(DBEdit4);
            DBEdit4->setText(m);
        }
        // The mask adds punctuation, so the old cursor position no longer fits; the cursor goes to
        // the end, ready for the next digit.
        DBEdit4->setCursorPosition(int(DBEdit4->text().size()));
    });
    connect(DBEdit8, &QLineEdit::editingFinished, this, &Tf_Recibo::DBEdit8Exit);
    connect(BitBtn1, &QPushButton::clicked, this, &Tf_Recibo::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButton1, &QPushButton::clicked, this, &Tf_Recibo::PesquisarCliente);
    ui::TeclasDaTela::de(this)
        .enterAvanca({DBEdit1, DBEdit3, DBEdit4, DBEdit5, DBEdit6, DBEdit7, DBEdit8})
        .decimal(DBEdit8);
    // Lets eventFilter() see the keys of the name box, where F2 opens the client search.
    DBEdit3->installEventFilter(this);
}

Tf_Recibo::~Tf_Recibo()
{
    // The value box loses the focus as the children go, after this object
    // is no longer a receipt: its formatting must not run then.
    DBEdit8->disconnect(this);
}

// Copies the caller's dynamic properties into the form. A property that was not set reads as an
// invalid QVariant and is skipped, so values placed earlier by NovoRecibo survive. With just
// "valor" set, the value box changes and the name, document and reference boxes keep their text.
void Tf_Recibo::lerPropriedades()
{
    auto texto = [this](const char *nome, QLineEdit *caixa) {
        const QVariant v = property(nome);
        if (v.isValid())
            caixa->setText(v.toString());
    };
    texto("decli", DBEdit3);
    texto("cnpjcpf", DBEdit4);
    texto("ref1", DBEdit5);
    texto("ref2", DBEdit6);
    texto("ref3", DBEdit7);
    texto("valor", DBEdit8);
    if (property("cdcli").isValid())
        cdcli = property("cdcli").toInt();
    if (property("tag").isValid())
        tag = property("tag").toInt();
    if (property("duasVias").isValid())
        cbimp2vias->setChecked(property("duasVias").toBool());
    auto campo = [this](const char *nome, QString &destino) {
        if (property(nome).isValid())
            destino = property(nome).toString();
    };
    campo("fantfor", fantfor);
    campo("nomefor", nomefor);
    campo("endfor", endfor);
    campo("cepfor", cepfor);
    campo("cidfor", cidfor);
    campo("cpffor", cpffor);
    campo("iefor", iefor);
    campo("assinante", assinante);
}

// Can be called before the form is shown: it sets the raw values, and showEvent then fills the
// date and the amount in words. The third reference line and cdcli keep what they had.
void Tf_Recibo::NovoRecibo(const shell::DadosDoNovoRecibo &dados)
{
    DBEdit3->setText(dados.decli);
    DBEdit4->setText(dados.cnpjcpf);
    DBEdit5->setText(dados.ref1);
    DBEdit6->setText(dados.ref2);
    DBEdit8->setText(dados.valor.toString(2));
    cbimp2vias->setChecked(dados.duasVias);
}

void Tf_Recibo::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Show events that AberturaDaJanela does not accept as an opening are ignored, so what the
    // user has typed is not overwritten by the starting values.
    if (!ui::AberturaDaJanela(e))
        return;
    lerPropriedades();
    DBEdit1->setText(m_contexto.Relogio().now().date().toString(u"dd/MM/yyyy"_s));
    // Must follow lerPropriedades(), which may have just set the value. setText() fires no
    // editingFinished, so the formatting and the words need this direct call.
    DBEdit8Exit();
    DBEdit3->setFocus();
}

// Returning true consumes F2 in the name box. Other keys and other objects go on to QDialog.
bool Tf_Recibo::eventFilter(QObject *o, QEvent *e)
{
    if (o == DBEdit3 && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_F2) {
        PesquisarCliente();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// Rewrites the value with two decimals and spells it out below. The words are cleared first, so
// text that cannot be read as money leaves them empty instead of showing the previous amount; the
// typed text stays for correction.
void Tf_Recibo::DBEdit8Exit()
{
    Memo1->clear();
    const auto v = Currency::parse(DBEdit8->text().trimmed());
    if (!v)
        return;
    DBEdit8->setText(v->toString(2));
    Memo1->setPlainText(ValorPorExtenso(*v, [](const QString &aviso) { MostraMensagem(aviso); }));
}

// Searches for a client and copies its code, name and document into the receipt. A dismissed
// search or a client that is not found changes nothing.
void Tf_Recibo::PesquisarCliente()
{
    try {
        // The qualifier is needed: inside the class the plain name means this method, which hides
        // the free function.
        const QString codigo = forms::PesquisarCliente(m_contexto);
        if (codigo.trimmed().isEmpty())
            return;
        const std::optional<ClienteDoDocumento> c = ListasDaFinanca(m_contexto.DM().Conexao()).ClienteParaRecibo(codigo.trimmed().toInt());
        if (!c)
            return;
        cdcli = c->cdcli;
        DBEdit3->setText(c->decli);
        DBEdit4->setText(c->cnpjCpf);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Checks, stores and prints, in that order. The checks throw Error so that their messages take the
// same way out as database and printing errors, and nothing after the failing step runs.
void Tf_Recibo::BitBtn1Click()
{
    try {
        const auto data = LerData(DBEdit1->text(), u"Data"_s);
        if (!data)
            throw Error(u"Informe a data do recibo (dd/mm/aaaa)."_s);
        const auto valor = LerDinheiro(DBEdit8->text(), u"Valor"_s);
        // An empty, zero or negative value is refused before a receipt number is used up.
        if (!valor || valor->isNegative() || valor->isZero())
            throw Error(u"Informe o valor do recibo."_s);
        TT_RECIBO r;
        // The receipt holds a day without a time, so the start of that day is stored.
        r.SetDATA(data->startOfDay());
        r.SetCDCLI(cdcli);
        r.SetDECLI(DBEdit3->text().trimmed());
        r.SetCNPJCPF(DBEdit4->text().trimmed());
        r.SetREF1(DBEdit5->text().trimmed());
        r.SetREF2(DBEdit6->text().trimmed());
        r.SetREF3(DBEdit7->text().trimmed());
        r.SetVALOR(*valor);
        r.SetCDUSU(m_contexto.UsuarioAtual().CDUSU());
        r.SetCDEMP(m_contexto.EmpresaAtual().CDEMP());
        r.SetEMPCLI(1);
        // Supplier data goes into the record just for a supplier receipt; the same test is passed
        // on to the printing call below.
        if (tag == 1) {
            r.SetFANTFOR(fantfor);
            r.SetRAZAOFOR(nomefor);
            r.SetENDFOR(endfor);
            r.SetCEPFOR(cepfor);
            r.SetCIDFOR(cidfor);
            r.SetCNPJFOR(cpffor);
            r.SetASSINANTE(assinante.trimmed());
        }
        // Stored before printing. If printing then fails, the receipt exists and ultimoRecibo()
        // already gives its number.
        m_ultimo = m_contexto.DM().GerarRecibo(r);
        // The printer flag is inverted: ticking the matrix printer box passes false. The date
        // parts go in as year, day, month, so 05/03/2024 is passed as 2024, 5, 3; keep that order.
        m_contexto.DM().ImprimirRecibo(cbimp2vias->isChecked(), !CheckBox1->isChecked(),
                                       m_contexto.ConfigAtual().ASSINATURADIGITAL().trimmed() == u"S"_s, tag == 1, r,
                                       quint16(data->year()), quint16(data->day()), quint16(data->month()),
                                       NomesDosMeses());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

} // namespace vx::finance::forms

/*
 * Edits one CFOP record at a time, with m_atual holding the record as last loaded or saved and the
 * widgets holding what the clerk sees. Leaving the code field, or picking a code in the F2 lookup,
 * goes through Edit1Exit(), which loads the record and has mostrar() spread it over the fields.
 * Saving runs the other way: lerCampos() lays the fields over a copy of m_atual and the register
 * stores it. FormShow() brings the dialog back to a blank record, at construction and after a
 * deletion.
 */
#include "fiscal/nfe/forms/TF_CadCFOP.h"

#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "fiscal/nfe/forms/ControlesDaNFe.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::nfe {

const auto edit = controles::campo;

namespace {

QCheckBox *caixa(QWidget *dono, const char *nome, const QString &texto)
{
    auto *c = new QCheckBox(texto, dono);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

// Flags are stored as letters, so an unchecked box is written as "N" and not left blank.
QString sn(const QCheckBox *c) { return c->isChecked() ? u"S"_s : u"N"_s; }

} // namespace

TF_CadCFOP::TF_CadCFOP(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto), m_cadastro(contexto.DM().Conexao())
{
    setObjectName(u"F_CadCFOP"_s);
    setWindowTitle(u"Código Fiscais de Operações"_s);
    Edit1 = edit(this, "Edit1");
    DBEdit2 = edit(this, "DBEdit2");
    DBEdit3 = edit(this, "DBEdit3");
    DBEdit4 = edit(this, "DBEdit4");
    DBEdit4->setToolTip(u"(E) entrada - (S) saída"_s);
    DBEdit4->setMaxLength(1);
    // Only the two directions get in.
    DBEdit4->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[EeSs]?"_s), DBEdit4));
    DBEdit5 = edit(this, "DBEdit5");
    DBEdit6 = edit(this, "DBEdit6");
    DBEdit7 = edit(this, "DBEdit7");
    DBCheckBox1 = caixa(this, "DBCheckBox1", u"Transferência"_s);
    DBCheckBox2 = caixa(this, "DBCheckBox2", u"Industria"_s);
    DBCheckBox3 = caixa(this, "DBCheckBox3", u"Não Movimenta"_s);
    DBCheckBox4 = caixa(this, "DBCheckBox4", u"não Calcula PisCofins"_s);
    DBCheckBox5 = caixa(this, "DBCheckBox5", u"NFE Sem Pagamento"_s);
    SpeedButton1 = new QPushButton(u"F2"_s, this);
    SpeedButton1->setObjectName(u"SpeedButton1"_s);
    Button3 = new QPushButton(u"Salvar"_s, this);
    Button3->setObjectName(u"Button3"_s);
    Button2 = new QPushButton(u"Excluir"_s, this);
    Button2->setObjectName(u"Button2"_s);
    BitBtn1 = new QPushButton(u"Fechar"_s, this);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    // Qt makes the push buttons of a dialog auto-default, so Enter in a field would click one of
    // them; here Enter has to move to the next field.
    for (QPushButton *b : {SpeedButton1, Button3, Button2, BitBtn1})
        b->setAutoDefault(false);

    auto *form = new QFormLayout;
    auto *codigo = new QHBoxLayout;
    codigo->addWidget(Edit1);
    codigo->addWidget(SpeedButton1);
    form->addRow(u"Código"_s, codigo);
    form->addRow(u"Descrição"_s, DBEdit2);
    form->addRow(u"ICMS"_s, DBEdit3);
    form->addRow(u"Status"_s, DBEdit4);
    for (QCheckBox *c : {DBCheckBox1, DBCheckBox2, DBCheckBox3, DBCheckBox4, DBCheckBox5})
        form->addRow(QString(), c);
    // The three lines the invoice's observations take from the operation.
    auto *regulamentacao = new QGroupBox(u"Regulamentação"_s, this);
    regulamentacao->setObjectName(u"GroupBox1"_s);
    auto *linhas = new QFormLayout(regulamentacao);
    linhas->addRow(u"Linha 1:"_s, DBEdit5);
    linhas->addRow(u"Linha 2:"_s, DBEdit6);
    linhas->addRow(u"Linha 3:"_s, DBEdit7);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(Button3);
    botoes->addWidget(Button2);
    botoes->addWidget(BitBtn1);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(form);
    raiz->addWidget(regulamentacao);
    raiz->addLayout(botoes);

    for (QLineEdit *e : {Edit1, DBEdit2, DBEdit4, DBEdit5, DBEdit6, DBEdit7})
        controles::emMaiusculas(e);
    // A point typed in the rate is its comma: read as the thousands mark,
    // "7.5" would be stored as 75 %.
    ui::TeclasDaTela::de(this)
        .enterAvanca({Edit1, DBEdit2, DBEdit3, DBEdit4, DBEdit5, DBEdit6, DBEdit7})
        .decimal(DBEdit3);
    // The filter is what lets F2 in the code field open the lookup, see eventFilter().
    Edit1->installEventFilter(this);
    connect(Edit1, &QLineEdit::editingFinished, this, &TF_CadCFOP::Edit1Exit);
    connect(SpeedButton1, &QPushButton::clicked, this, &TF_CadCFOP::SpeedButton1Click);
    connect(Button3, &QPushButton::clicked, this, &TF_CadCFOP::Button3Click);
    connect(Button2, &QPushButton::clicked, this, &TF_CadCFOP::Button2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::close);
    // Stays last: it writes to the fields and gives Edit1 the focus, so the widgets must exist by
    // now.
    FormShow();
}

TF_CadCFOP::~TF_CadCFOP()
{
    // Has to happen here, while the object is still whole: Qt deletes the child widgets in the
    // base destructor, after m_atual and m_cadastro are gone, and a late signal from Edit1 must
    // not reach Edit1Exit() then.
    controles::desligarDosFilhos(this);
}

void TF_CadCFOP::FormShow()
{
    m_atual = TT_CFOP();
    Edit1->clear();
    mostrar(m_atual);
    Edit1->setFocus();
}

void TF_CadCFOP::mostrar(const TT_CFOP &c)
{
    DBEdit2->setText(c.DECFOP());
    // The rate is left blank only for a record with no AUTOCOD and a zero rate, as after
    // FormShow(). A record that has its AUTOCOD shows its zero as a number.
    DBEdit3->setText(c.AUTOCOD() == 0 && c.ICMSCFOP().isZero() ? QString() : c.ICMSCFOP().toString(2, false));
    DBEdit4->setText(c.ENTSAI().trimmed());
    // The flags are trimmed before the comparison, so a value padded with blanks such as "S "
    // still checks the box; anything other than "S", blank included, leaves it unchecked.
    DBCheckBox1->setChecked(c.TRANSF().trimmed() == u"S"_s);
    DBCheckBox2->setChecked(c.INDUSTRIA().trimmed() == u"S"_s);
    DBCheckBox3->setChecked(c.MOVSN().trimmed() == u"S"_s);
    DBCheckBox4->setChecked(c.CALCPISCOFSN().trimmed() == u"S"_s);
    DBCheckBox5->setChecked(c.SEMPAGTO().trimmed() == u"S"_s);
    DBEdit5->setText(c.CFOP1());
    DBEdit6->setText(c.CFOP2());
    DBEdit7->setText(c.CFOP3());
}

TT_CFOP TF_CadCFOP::lerCampos() const
{
    // Starting from m_atual keeps what the dialog has no field for, such as AUTOCOD, so those
    // values go back to the register with the edited ones.
    TT_CFOP c = m_atual;
    c.SetCDCFOP(Edit1->text().trimmed());
    c.SetDECFOP(DBEdit2->text());
    // A blank rate, or one of spaces alone, is read as "0"; text that doesn't parse throws, and
    // Button3Click() then saves nothing.
    const auto icms = Currency::parse(DBEdit3->text().trimmed().isEmpty() ? u"0"_s : DBEdit3->text());
    if (!icms)
        throw Error(u"ICMS inválido: "_s + DBEdit3->text());
    c.SetICMSCFOP(*icms);
    c.SetENTSAI(DBEdit4->text());
    c.SetTRANSF(sn(DBCheckBox1));
    c.SetINDUSTRIA(sn(DBCheckBox2));
    c.SetMOVSN(sn(DBCheckBox3));
    c.SetCALCPISCOFSN(sn(DBCheckBox4));
    c.SetSEMPAGTO(sn(DBCheckBox5));
    c.SetCFOP1(DBEdit5->text());
    c.SetCFOP2(DBEdit6->text());
    c.SetCFOP3(DBEdit7->text());
    return c;
}

// An empty code leaves the fields as they are. Otherwise the loaded record replaces everything
// typed in the other fields. If Carregar() throws, m_atual and the fields keep their former
// values, because both are set only after it returns.
void TF_CadCFOP::Edit1Exit()
{
    if (Edit1->text().trimmed().isEmpty())
        return;
    try {
        m_atual = m_cadastro.Carregar(Edit1->text());
        mostrar(m_atual);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_CadCFOP::SpeedButton1Click()
{
    shell::PedidoDeConsulta p;
    p.tabela = u"t_cfop"_s;
    p.campos = QStringList{u"decfop"_s, u"cdcfop"_s};
    p.titulos = QStringList{u"Descrição"_s, u"Código"_s};
    p.campoRetorno = u"cdcfop"_s;
    try {
        const auto r = m_contexto.Dialogos().Consultar(p);
        if (!r.valor.isEmpty()) {
            // Setting the text from code doesn't emit editingFinished, so the load is called by
            // hand. A lookup that returns no value changes nothing but the focus.
            Edit1->setText(r.valor);
            Edit1Exit();
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    Edit1->setFocus();
}

void TF_CadCFOP::Button3Click()
{
    if (MensagemSimNao(u"Deseja salvar alterações?"_s) != 1)
        return;
    try {
        // Salvar() gets a local copy, and m_atual takes it only once the call has returned: a
        // failed save leaves m_atual as the last good record and the typed text still in the
        // fields.
        TT_CFOP c = lerCampos();
        m_cadastro.Salvar(c, m_contexto.Relogio().now());
        m_atual = c;
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_CadCFOP::Button2Click()
{
    if (MensagemSimNao(u"Deseja excluir este cfop?"_s) != 1)
        return;
    try {
        // A false result is the refusal for a CFOP in use and gets its own message; other failures
        // arrive as Error. Once the clerk has confirmed, the dialog is blanked in all three
        // outcomes.
        if (!m_cadastro.Excluir(Edit1->text()))
            MensagemOK(CadastroDeCFOP::MensagemEmUso());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    FormShow();
}

bool TF_CadCFOP::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == Edit1 && evento->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F2) {
        SpeedButton1Click();
        // Returning true ends the key here, so the line edit doesn't handle F2 as well.
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace vx::nfe

/*
 * Runs the supplier card: one record, m_fornecedor, is shown in the boxes by mostrar, gathered
 * back by recolher and handed to CadastroDeFornecedor to be loaded, saved or deleted. The maps
 * m_edits and m_numeros tie boxes to columns, so most fields travel both ways without code of
 * their own; the code, account, customer, ticks and address lists are handled by name. m_novo
 * tells a record being typed from a stored one and decides what may be edited, checked or deleted.
 * Leaving a box reaches its Exit method through eventFilter. A save or a deletion that succeeds
 * ends in BitBtn1Click, which starts a blank record.
 */
#include "registers/forms/TF_CadFor.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/shell/TDMRotinas.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Currency.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/ListaAoAbrir.h"
#include "core/ui/TeclasDaTela.h"
#include "core/util/DocumentValidator.h"
#include "core/util/Error.h"
#include "core/util/TextFold.h"
#include "core/util/Texts.h"
#include "registers/customers/ConsultasDoCadastroDeClientes.h"
#include "registers/customers/ParametrosDoRegistro.h"
#include "registers/customers/EnderecoDoCliente.h"
#include "registers/forms/Controles.h"
#include "registers/auxiliary/ListasDosCadastros.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {
// The titles of the supplier and customer lookups of this register.
const QStringList TitulosDoCadastro{u"Nome"_s, u"Nome Fantasia"_s, u"CNPJ/CPF"_s, u"RG/I.E"_s, u"Código"_s,
                                    u"Cdemp"_s};

// A whole number of the card (days, an account, a customer's code): empty is
// zero; text that is no such number ("12,5", or more digits than the column
// holds) is refused by the box's label, never saved as zero.
int InteiroDaCaixa(const QLineEdit *caixa, const QString &nome)
{
    const QString t = caixa->text().trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const int v = t.toInt(&ok);
    // The sign is tested apart because "-5" converts well and is still refused; "3000000000" does
    // not fit an int, so toInt itself reports the failure.
    if (!ok || v < 0)
        throw Error(u"\"%1\" não é um valor válido em \"%2\"."_s.arg(t, nome));
    return v;
}
} // namespace

// Creates a text box and, when a column is given, enters it in m_edits, which is what makes
// mostrar fill it and recolher save it. With a null column the caller has to move the value
// itself, as is done for DBEdit137, edtCadcli and edtCodred. The event filter is what brings F2
// and the leaving of the box to this form.
QLineEdit *TF_CadFor::editar(QWidget *dono, const char *nome, const char *coluna)
{
    auto *e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    e->installEventFilter(this);
    if (coluna) {
        const QString c = QString::fromLatin1(coluna);
        m_edits.insert(c, e);
        // A column without a definition or with length 0 sets no limit here, and the box keeps
        // Qt's default.
        if (const orm::ColumnDef *d = ColunaDoRegistro(m_fornecedor, c); d && d->sql.length > 0)
            e->setMaxLength(d->sql.length);
    }
    return e;
}

// The numeric counterpart of editar, entered in m_numeros. The "inteiro" property chooses the path
// everywhere else: digits only or decimal keys in the constructor, int or Currency in mostrar and
// recolher.
QLineEdit *TF_CadFor::numero(QWidget *dono, const char *nome, const char *coluna, bool inteiro)
{
    auto *e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    e->setAlignment(Qt::AlignRight);
    e->setProperty("inteiro", inteiro);
    e->installEventFilter(this);
    m_numeros.insert(QString::fromLatin1(coluna), e);
    return e;
}

// Builds the widgets, then the connections and key rules, and only at the end starts a blank
// record. That order matters: BitBtn1Click calls mostrar, which touches nearly all the boxes, and
// the key rules are taken from the maps that editar and numero fill.
TF_CadFor::TF_CadFor(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"F_CadFor"_s);
    setWindowTitle(u"Cadastro de Fornecedores"_s);
    auto *raiz = new QVBoxLayout(this);
    // Three columns, so the whole card fits a small screen: the supplier and
    // its address; its representative, bank and accounts; the percentages.
    auto *colunas = new QHBoxLayout;
    raiz->addLayout(colunas);
    QFormLayout *f = new QFormLayout;
    colunas->addLayout(f);
    // f moves on to the later columns, while this keeps the first one, where the customer's row
    // that mostrarIntegracao shows or hides was added.
    m_formulario = f;
    // The lambdas below hold f by reference, so after this call comBotao and combo add their rows
    // to the new column.
    const auto novaColuna = [&] {
        f = new QFormLayout;
        colunas->addLayout(f);
    };
    // Creates the F2 button into the member passed by reference and puts it beside its box. The
    // row's layout is returned because a row made of a layout is shown or hidden through that
    // layout, as m_linhaDoCliente is.
    auto comBotao = [&](QLineEdit *e, QPushButton *&botao, const char *nome, const QString &legenda) {
        botao = new QPushButton(u"F2"_s, this);
        botao->setObjectName(QString::fromLatin1(nome));
        botao->setAutoDefault(false);
        // Without focus of its own, a click on the button does not take the focus from the box, so
        // the box's Exit method does not run before the lookup opens.
        botao->setFocusPolicy(Qt::NoFocus);
        auto *linha = new QHBoxLayout;
        linha->addWidget(e);
        linha->addWidget(botao);
        f->addRow(legenda, linha);
        return linha;
    };
    DBEdit137 = editar(this, "DBEdit137", nullptr);
    comBotao(DBEdit137, SpeedButtonCodigo, "SpeedButtonCodigo", u"Código"_s);
    SpeedButtonCodigo->setToolTip(u"Pesquisar F4"_s);
    // "Integrar na Venda" is no column: it only shows the receivables'
    // customer, which the save keeps where suppliers are linked to customers.
    CheckBox1 = new QCheckBox(u"Integrar na Venda"_s, this);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    f->addRow(CheckBox1);
    f->setRowVisible(CheckBox1, m_contexto.EmpresaAtual().field(u"REVINSREC").toString() == u"S"_s);
    edtCadcli = editar(this, "edtCadcli", nullptr);
    m_linhaDoCliente = comBotao(edtCadcli, SpeedButtonCliente, "SpeedButtonCliente", u"Contas a Receber Para:"_s);
    DBEdit139 = editar(this, "DBEdit139", "CNPJ_CPFFOR");
    // Replaces the limit editar took from the column, since the box holds the document with its
    // punctuation.
    DBEdit139->setMaxLength(18);
    f->addRow(u"CNPJ/CPF"_s, DBEdit139);
    btnConsultarCNPJ = new QPushButton(u"Consultar CNPJ"_s, this);
    btnConsultarCNPJ->setObjectName(u"btnConsultarCNPJ"_s);
    btnConsultarCNPJ->setAutoDefault(false);
    btnConsultarCNPJ->setFocusPolicy(Qt::NoFocus);
    f->addRow(btnConsultarCNPJ);
    // textEdited is emitted for the user's typing and not for setText, so writing the masked text
    // back does not call this handler again. The cursor goes to the end after each edit, even one
    // made in the middle.
    connect(DBEdit139, &QLineEdit::textEdited, DBEdit139, [this](const QString &t) {
        DBEdit139->setText(MascaraDoDocumento(t));
        DBEdit139->setCursorPosition(int(DBEdit139->text().size()));
    });
    DBEdit149 = editar(this, "DBEdit149", "INSC_RGFOR");
    DBEdit149->setMaxLength(TamanhoDaInscricao);
    f->addRow(u"I.E/RG"_s, DBEdit149);
    DBEdit140 = editar(this, "DBEdit140", "DEFOR");
    f->addRow(u"Nome"_s, DBEdit140);
    f->addRow(u"Fantasia"_s, editar(this, "DBEdit141", "FANT"));
    f->addRow(u"Endereço"_s, editar(this, "DBEdit142", "ENDFOR"));
    DBEdit145 = editar(this, "DBEdit145", "CEPFOR");
    connect(DBEdit145, &QLineEdit::textEdited, DBEdit145, [this](const QString &t) {
        DBEdit145->setText(MascaraDoCep(t));
        DBEdit145->setCursorPosition(int(DBEdit145->text().size()));
    });
    f->addRow(u"CEP"_s, DBEdit145);
    sbConsultaCEP = new QPushButton(u"Consultar CEP"_s, this);
    sbConsultaCEP->setObjectName(u"sbConsultaCEP"_s);
    sbConsultaCEP->setAutoDefault(false);
    f->addRow(sbConsultaCEP);
    // The state, city and district the save writes are the boxes' texts:
    // each takes no more than its column holds.
    auto combo = [&](const char *nome, const QString &legenda, const char *coluna) {
        auto *c = new ui::ListaAoAbrir(this);
        c->setObjectName(QString::fromLatin1(nome));
        c->setEditable(true);
        if (const orm::ColumnDef *d = ColunaDoRegistro(m_fornecedor, QString::fromLatin1(coluna));
            d && d->sql.length > 0)
            c->lineEdit()->setMaxLength(d->sql.length);
        f->addRow(legenda, c);
        return c;
    };
    // The three address lists are not in m_edits: mostrar fills them by name, recolher passes over
    // them, and BitBtn2Click sends their texts apart from the record.
    auto *uf = combo("cbUF", u"UF"_s, "ESTFOR");
    cbUF = uf;
    cbCidade = combo("cbCidade", u"Cidade"_s, "CIDFOR");
    auto *bairro = combo("cbBairro", u"Bairro"_s, "BAIFOR");
    cbBairro = bairro;
    // The lists are read as they drop down; what the box shows stays.
    const auto listar = [](QComboBox *c, const QStringList &itens) {
        // Refilling the list replaces the edit text, so the text is taken before clear and put
        // back last. The blocker keeps the combo's own signals from telling of these passing
        // changes.
        const QString texto = c->currentText();
        const QSignalBlocker bloqueio(c);
        c->clear();
        c->addItems(itens);
        c->setEditText(texto);
    };
    // Runs when the list is about to open, with a fresh query, so states registered meanwhile
    // appear.
    uf->antes = [this, listar] { listar(cbUF, ListasDosCadastros(m_contexto.DM().Conexao()).Ufs()); };
    bairro->antes = [this, listar] {
        listar(cbBairro,
               ConsultasDoCadastroDeClientes(m_contexto.DM().Conexao()).BairrosDaCidadePeloNome(cbCidade->currentText()));
    };
    // editingFinished comes with Enter or when the focus leaves the state, and it is then that the
    // city list is read again for that state.
    connect(cbUF->lineEdit(), &QLineEdit::editingFinished, this, &TF_CadFor::cbUFExit);
    f->addRow(u"DDD"_s, editar(this, "DBEdit146", "DDDFOR"));
    f->addRow(u"Fone"_s, editar(this, "DBEdit147", "FONEFOR"));
    QLineEdit *email = editar(this, "DBEdit148", "EMAILFOR");
    EmMinusculas(email);
    f->addRow(u"E-mail"_s, email);
    f->addRow(u"Fax"_s, editar(this, "DBEdit151", "FAXFOR"));
    QLineEdit *site = editar(this, "DBEdit152", "SITEFOR");
    EmMinusculas(site);
    f->addRow(u"Site"_s, site);
    f->addRow(u"Contato"_s, editar(this, "DBEdit150", "CONTFOR"));
    novaColuna();
    f->addRow(u"Representante"_s, editar(this, "DBEdit153", "REPRES"));
    f->addRow(u"Fone"_s, editar(this, "DBEdit154", "FONEREP"));
    f->addRow(u"Banco"_s, editar(this, "DBEdit155", "BANCO"));
    f->addRow(u"Agencia"_s, editar(this, "DBEdit156", "AGENCIA"));
    f->addRow(u"Conta"_s, editar(this, "DBEdit157", "CONTA"));
    chkPedCompra = new QCheckBox(u"Pedido Compras Obrigatório"_s, this);
    chkPedCompra->setObjectName(u"chkPedCompra"_s);
    f->addRow(chkPedCompra);
    edtCodred = editar(this, "edtCodred", nullptr);
    comBotao(edtCodred, SpeedButtonConta, "SpeedButtonConta", u"Conta Despesa"_s);
    lbConta = new QLabel(this);
    lbConta->setObjectName(u"lbConta"_s);
    f->addRow(QString(), lbConta);
    chkAtivo = new QCheckBox(u"Fornecedor Ativo"_s, this);
    chkAtivo->setObjectName(u"chkAtivo"_s);
    f->addRow(chkAtivo);
    lbDataCadastro = new QLabel(this);
    lbDataCadastro->setObjectName(u"lbDataCadastro"_s);
    f->addRow(u"Data Cadastro"_s, lbDataCadastro);
    lbUsuario = new QLabel(this);
    lbUsuario->setObjectName(u"lbUsuario"_s);
    f->addRow(u"Usuário"_s, lbUsuario);
    cbempcad = new QComboBox(this);
    cbempcad->setObjectName(u"cbempcad"_s);
    f->addRow(u"Empresa Cad:"_s, cbempcad);
    novaColuna();
    f->addRow(u"%Juros ao dia"_s, numero(this, "DBEdit158", "JURFOR"));
    f->addRow(u"%Multa"_s, numero(this, "DBEdit159", "MULFOR"));
    f->addRow(u"Dias P/ Ent.:"_s, numero(this, "DBEdit160", "DIASENT", true));
    f->addRow(u"Revenda Direta (%)"_s, numero(this, "DBEdit161", "COMISSAO"));
    f->addRow(u"Tipo Distribuição (%)"_s, numero(this, "DBEdit162", "COMDIST"));
    // The percentages the purchase invoices of this supplier apply.
    auto *impostos = new QLabel(u"Impostos da Nota Fiscal de Entrada:"_s, this);
    f->addRow(impostos);
    const char *const percentuais[][3] = {{"Desc. de ICMS", "DBEdit163", "DESCICMS"},
                                          {"Desc. de PisCofins", "DBEdit164", "DESCPISCOF"},
                                          {"Perc.Notificação", "DBEdit165", "PERCNOTIF"},
                                          {"Perc.Subs.Trib.", "DBEdit166", "PERCSUBTRIB"},
                                          {"Perc.IPI", "DBEdit167", "PERCIPI"},
                                          {"Suframa", "DBEdit168", "SUFRAM"}};
    for (const auto &p : percentuais)
        f->addRow(QString::fromUtf8(p[0]), numero(this, p[1], p[2]));
    // The four buttons come from this call, so their connections have to stay below it.
    BarraDoCadastro(this, raiz, {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn5"}, BitBtn1, BitBtn2, BitBtn3, BitBtn5);
    connect(BitBtn1, &QPushButton::clicked, this, &TF_CadFor::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TF_CadFor::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TF_CadFor::BitBtn3Click);
    // reject is virtual, so the click reaches TF_CadFor::reject and its question about leaving
    // without saving.
    connect(BitBtn5, &QPushButton::clicked, this, &QDialog::reject);
    connect(sbConsultaCEP, &QPushButton::clicked, this, &TF_CadFor::sbConsultaCEPClick);
    connect(btnConsultarCNPJ, &QPushButton::clicked, this, &TF_CadFor::btnConsultarCNPJClick);
    connect(SpeedButtonCodigo, &QPushButton::clicked, this, &TF_CadFor::SpeedButtonCodigoClick);
    connect(SpeedButtonConta, &QPushButton::clicked, this, &TF_CadFor::SpeedButtonContaClick);
    connect(SpeedButtonCliente, &QPushButton::clicked, this, &TF_CadFor::SpeedButtonClienteClick);
    connect(CheckBox1, &QCheckBox::toggled, this, &TF_CadFor::mostrarIntegracao);

    // Enter moves on from every field, the ticks and lists too; the
    // percentages take "." as their comma and the days digits only, both
    // saying why a key is refused; the document takes digits only, silently;
    // the expense account takes "." as a comma too.
    auto &teclas = ui::TeclasDaTela::de(this);
    // Listed by hand are the controls outside the two maps; the loops below add the mapped ones. A
    // new box made with a null column has to be added here, or Enter will not move on from it.
    QList<QWidget *> campos{DBEdit137, CheckBox1,    edtCadcli, edtCodred, cbUF,
                            cbCidade,  cbBairro,     chkPedCompra, chkAtivo, cbempcad};
    for (QLineEdit *e : std::as_const(m_edits))
        campos << e;
    const QString soNumeros = u"\rInforme somente números!"_s;
    for (QLineEdit *e : std::as_const(m_numeros)) {
        campos << e;
        if (e->property("inteiro").toBool())
            teclas.somenteDigitos(e, soNumeros);
        else
            teclas.decimal(e, soNumeros);
    }
    teclas.enterAvanca(campos).enterPassa({sbConsultaCEP}).somenteDigitos(DBEdit139).decimal(edtCodred);
    // A number refused when the record is gathered is told by its label.
    for (QFormLayout *l : findChildren<QFormLayout *>())
        for (QLineEdit *e : std::as_const(m_numeros))
            if (auto *rotulo = qobject_cast<QLabel *>(l->labelForField(e)))
                e->setProperty("rotulo", rotulo->text());

    // Filling an empty combo selects its first state; the mostrar called through BitBtn1Click then
    // puts the record's own state, blank for a new supplier, in its place.
    cbUF->addItems(ListasDosCadastros(m_contexto.DM().Conexao()).Ufs());
    BitBtn1Click();
}

// Gathers what CadastroDeFornecedor needs to know of the session. It is built again for each
// operation, so the user, the company, the settings and the time are those of that moment.
AmbienteDoFornecedor TF_CadFor::ambiente() const
{
    AmbienteDoFornecedor a;
    a.usuario = m_contexto.UsuarioAtual().CDUSU();
    a.empresaLogada = m_contexto.EmpresaAtual().CDEMP();
    // Any value but "N" turns this on, an empty one included.
    a.replica = m_contexto.Sessao().replicaSN != u"N"_s;
    a.valcadcli = m_contexto.ConfigAtual().field(u"VALCADCLI").toString() == u"S"_s;
    // Either condition is enough: the session's RepreSN or the company's REVINSREC equal to "S".
    a.integrarClientes = m_contexto.Sessao().RepreSN
                         || m_contexto.EmpresaAtual().field(u"REVINSREC").toString() == u"S"_s;
    a.agora = m_contexto.Relogio().now();
    return a;
}

// Writes the whole of m_fornecedor to the form, so anything typed and not yet gathered is
// overwritten. m_fornecedor and m_novo have to be set before the call. setText also clears each
// box's modified flag, on which reject relies.
void TF_CadFor::mostrar()
{
    const int codigo = m_fornecedor.field(u"CDFOR").toInt();
    // Codes of zero or less show as blank here and in the two boxes below; for the account and the
    // customer, recolher reads a blank back as 0.
    DBEdit137->setText(codigo > 0 ? QString::number(codigo) : QString());
    const int conta = m_fornecedor.field(u"CODRED").toInt();
    edtCodred->setText(conta > 0 ? QString::number(conta) : QString());
    const int cliente = m_fornecedor.field(u"CADCLI").toInt();
    edtCadcli->setText(cliente > 0 ? QString::number(cliente) : QString());
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it) {
        const QString texto = m_fornecedor.field(it.key()).toString().trimmed();
        // A registration is typed with fourteen characters at most; one kept
        // with more (written with its dots) is shown, and saved, whole.
        if (it.value() == DBEdit149)
            DBEdit149->setMaxLength(std::max<qsizetype>(TamanhoDaInscricao, texto.size()));
        it.value()->setText(texto);
    }
    for (auto it = m_numeros.cbegin(); it != m_numeros.cend(); ++it) {
        const QVariant v = m_fornecedor.field(it.key());
        // Zero days show as an empty box, which InteiroDaCaixa reads back as 0, so the value
        // survives a round trip.
        if (it.value()->property("inteiro").toBool())
            it.value()->setText(v.toInt() == 0 ? QString() : QString::number(v.toInt()));
        else if (v.isNull())
            it.value()->clear();
        else {
            // Two decimals, or as many as the value keeps (four at most): a
            // daily interest of 0,0333% is shown, and saved back, whole.
            const Currency c = v.value<Currency>();
            // Looks for the fewest decimals that lose nothing. 1,5000 equals itself rounded to two
            // places and stays at 2; 1,2550 rounds to 1,26, which differs, then to 1,255, which is
            // equal, so it shows 3.
            int casas = 2;
            while (casas < Currency::Decimals && c.roundedHalfAwayFromZero(casas) != c)
                ++casas;
            it.value()->setText(c.toString(casas));
        }
    }
    chkPedCompra->setChecked(m_fornecedor.field(u"PEDCOMPSN").toString().trimmed() == u"S"_s);
    const QDateTime cadastro = m_fornecedor.field(u"DATACADFOR").toDateTime();
    lbDataCadastro->setText(cadastro.isValid() ? cadastro.toString(u"dd/MM/yyyy"_s) : QString());
    lbUsuario->setText(m_fornecedor.field(u"USUCADFOR").toString().trimmed());
    CheckBox1->setChecked(cliente > 0);
    // Called outright because toggled is not emitted when the tick keeps the state it had, and the
    // row would then not be refreshed.
    mostrarIntegracao();
    // The loop over m_edits has put the document in the box as stored; the mask goes over it only
    // now.
    DBEdit139->setText(MascaraDoDocumento(DBEdit139->text()));
    // The capitals shown are also what is saved, since BitBtn2Click takes these three values from
    // the boxes.
    cbUF->setEditText(m_fornecedor.field(u"ESTFOR").toString().trimmed().toUpper());
    cbCidade->setEditText(m_fornecedor.field(u"CIDFOR").toString().trimmed().toUpper());
    cbBairro->setEditText(m_fornecedor.field(u"BAIFOR").toString().trimmed().toUpper());
    chkAtivo->setChecked(m_fornecedor.field(u"ATIVOFOR").toString() == u"S"_s);
    const QString nome = DBEdit140->text().trimmed();
    setWindowTitle(nome.isEmpty() ? u"Cadastro de Fornecedores"_s : nome);
    // A new supplier can be typed freely; on a stored one the document, registration and name open
    // only with this menu right. btnConsultarCNPJClick reads the same enabled state to know which
    // fields it must keep.
    const bool podeAlterar = m_novo || m_contexto.ItemHabilitado(u"CadastrodeFornecedoresAlterarnomeecpfcnpj1"_s);
    for (QWidget *w : {static_cast<QWidget *>(DBEdit139), static_cast<QWidget *>(DBEdit149),
                       static_cast<QWidget *>(DBEdit140)})
        w->setEnabled(podeAlterar);
}

// The way back from mostrar: copies the boxes into m_fornecedor. It throws Error at the first
// number that does not read, with the fields before it already copied; the boxes stay as typed, so
// a new call gathers everything again. CDFOR is not taken from its box, so the record keeps the
// code it was loaded with.
void TF_CadFor::recolher()
{
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it)
        m_fornecedor.setField(it.key(), it.value()->text());
    for (auto it = m_numeros.cbegin(); it != m_numeros.cend(); ++it) {
        // The label in the "rotulo" property, stored by the constructor, lets the message name the
        // box that was refused.
        if (it.value()->property("inteiro").toBool())
            m_fornecedor.setField(it.key(), InteiroDaCaixa(it.value(), it.value()->property("rotulo").toString()));
        else
            // "1,2,3" can be typed: it is refused, never saved as zero.
            m_fornecedor.setField(it.key(),
                                  QVariant::fromValue(ValorDaCaixa(it.value(), it.value()->property("rotulo").toString())));
    }
    m_fornecedor.setField(u"PEDCOMPSN", chkPedCompra->isChecked() ? u"S"_s : u"N"_s);
    m_fornecedor.setField(u"ATIVOFOR", chkAtivo->isChecked() ? u"S"_s : u"N"_s);
    // These two boxes have no entry in the maps, so their columns are set by name; a blank box
    // gives 0.
    m_fornecedor.setField(u"CODRED", InteiroDaCaixa(edtCodred, u"Conta Despesa"_s));
    m_fornecedor.setField(u"CADCLI", InteiroDaCaixa(edtCadcli, u"Contas a Receber Para:"_s));
}

// Starts a blank, active supplier. Besides the button, the constructor, a finished save or
// deletion, a repeated name and a code box emptied over a loaded record all come here, and
// whatever was on the card is dropped.
void TF_CadFor::BitBtn1Click()
{
    m_fornecedor = TT_FOR();
    m_fornecedor.setField(u"ATIVOFOR", u"S"_s);
    // Set before mostrar, which unlocks the document, registration and name by it.
    m_novo = true;
    // Every new record starts on the first company again, from the
    // companies as they are now.
    cbempcad->clear();
    PreencherEmpresas(cbempcad, m_contexto.DM().Conexao());
    // mostrar writes the account's code and not its name, so the name of the previous supplier's
    // account is cleared here.
    lbConta->clear();
    mostrar();
    DBEdit139->setFocus();
}

void TF_CadFor::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // BitBtn1Click, run by the constructor, asked for the focus on the document; on opening, the
    // code box takes it instead.
    if (ui::AberturaDaJanela(evento))
        DBEdit137->setFocus();
}

void TF_CadFor::DBEdit137Exit()
{
    bool numero = false;
    const int codigo = DBEdit137->text().trimmed().toInt(&numero);
    // Blank, zero or unreadable text means no stored supplier. A loaded record gives way to a
    // blank one, while a new one being typed keeps its other boxes and only the code is cleared.
    if (!numero || codigo <= 0) {
        if (!m_novo)
            BitBtn1Click();
        DBEdit137->clear();
        DBEdit139->setFocus();
        return;
    }
    // Passing through the box with the loaded code unchanged does not read the record again, which
    // would overwrite what was edited since.
    if (!m_novo && m_fornecedor.field(u"CDFOR").toInt() == codigo)
        return;
    // The search takes the company chosen in cbempcad along with the code, which is why the
    // message below speaks of another company.
    const std::optional<TT_FOR> lido =
        CadastroDeFornecedor(m_contexto.DM().Conexao(), ambiente()).Carregar(codigo, cbempcad->currentData().toInt());
    if (!lido) {
        MensagemOK(u"Fornecedor não encontrado pode ter sido cadastrado em outra empresa!!!"_s);
        DBEdit137->setFocus();
        return;
    }
    // The record and m_novo change together before mostrar, which reads both; edtCodredExit comes
    // after it, since it looks up the account's name from the code mostrar has just written.
    m_fornecedor = *lido;
    m_novo = false;
    mostrar();
    edtCodredExit();
}

void TF_CadFor::mostrarIntegracao()
{
    // Shops that link suppliers to customers show the receivables' customer
    // always; the others when "Integrar na Venda" is ticked.
    m_formulario->setRowVisible(m_linhaDoCliente, m_contexto.Sessao().RepreSN || CheckBox1->isChecked());
}

void TF_CadFor::DBEdit139Exit()
{
    // An empty document passes without a message here; BitBtn2Click is where the user is asked
    // about saving without one. The check as a whole runs only when VALCADCLI is "S".
    const QString digitos = TiraPontuacao(DBEdit139->text()).trimmed();
    if (digitos.isEmpty() || m_contexto.ConfigAtual().field(u"VALCADCLI").toString() != u"S"_s)
        return;
    // An empty answer from a validator means it found nothing wrong, so the document passes if it
    // holds as a CNPJ or as a CPF.
    if (Validador::ValidarCNPJ(digitos).isEmpty() || Validador::ValidarCPF(digitos).isEmpty())
        return;
    MensagemOK(u"\rCNPJ / CPF Incorreto!"_s);
    DBEdit139->setFocus();
}

void TF_CadFor::DBEdit140Exit()
{
    const QString nome = DBEdit140->text().trimmed();
    // A filled code box means a stored supplier, whose own name would be found in the table, so
    // the search is made only while that box is blank.
    if (nome.isEmpty() || !DBEdit137->text().trimmed().isEmpty()
        || !CadastroDeFornecedor(m_contexto.DM().Conexao(), ambiente()).NomeCadastrado(nome))
        return;
    MensagemOK(u"Aviso fornecedor já cadastrado!!!"_s);
    // After the notice the card is started over: everything typed for this supplier is discarded,
    // not the name alone.
    BitBtn1Click();
}

void TF_CadFor::DBEdit149Exit()
{
    // The word goes in before the comparison below, so a registration left blank is compared as
    // "ISENTO" and not as an empty text.
    if (DBEdit149->text().trimmed().isEmpty())
        DBEdit149->setText(u"ISENTO"_s);
    // A stored supplier would be compared with its own row, so only a new one goes on.
    if (!m_novo)
        return;
    const QString identico = CadastroDeFornecedor(m_contexto.DM().Conexao(), ambiente())
                                 .FornecedorIdentico(DBEdit139->text(), DBEdit149->text());
    // The answer is itself the message to show, and empty when no identical supplier was found.
    if (!identico.isEmpty()) {
        MensagemOK(identico);
        DBEdit149->setFocus();
    }
}

void TF_CadFor::sbConsultaCEPClick()
{
    const std::optional<EnderecoAchado> a = BuscarEnderecoDoCep(m_contexto.DM().Conexao(), m_contexto.DM().ConsultaCep(),
                                                                TiraPontuacao(DBEdit145->text()), true);
    // With no address found, the boxes keep what they had.
    if (!a)
        return;
    editDe(u"ENDFOR"_s)->setText(a->endereco.toUpper());
    cbBairro->setEditText(a->bairro.toUpper());
    cbCidade->setEditText(a->cidade.toUpper());
    cbUF->setEditText(a->uf.toUpper());
    // The lists lie outside recolher, so the record gets the found values here; otherwise a later
    // mostrar, as after a CNPJ query, would put the old district, city and state back.
    m_fornecedor.setField(u"BAIFOR", a->bairro);
    m_fornecedor.setField(u"CIDFOR", a->cidade);
    m_fornecedor.setField(u"ESTFOR", a->uf);
}

void TF_CadFor::btnConsultarCNPJClick()
{
    const QString cnpj = TextFold::digitsOnly(DBEdit139->text());
    const std::shared_ptr<shell::TDMRotinas> rotinas = shell::DMRotinas(m_contexto);
    if (!BuscarPessoaPeloCnpj(*rotinas, cnpj))
        return;
    try {
        // What was typed has to be in the record first, because the mostrar at the end rewrites
        // the boxes from it. A number that does not read stops the query's answer from being
        // applied at all.
        recolher();
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // The registry's answer changes no field the user may not change: on a
    // stored supplier the document, registration and name wait for their
    // right, and keep what they hold.
    QHash<QString, QVariant> travados;
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it)
        if (!it.value()->isEnabled())
            travados.insert(it.key(), m_fornecedor.field(it.key()));
    // The answer is written over the record first and the locked fields are put back afterwards;
    // mostrar comes last, so the boxes show the final mixture.
    PreencherPeloCnpj(m_fornecedor, rotinas->Pessoa);
    for (auto it = travados.cbegin(); it != travados.cend(); ++it)
        m_fornecedor.setField(it.key(), it.value());
    mostrar();
    DBEdit149->setFocus();
}

void TF_CadFor::edtCodredExit()
{
    // Text that is no number converts to 0 and clears the name, with no message here; recolher
    // refuses it at the save. An account that is not found shows an empty name as well.
    const int conta = edtCodred->text().trimmed().toInt();
    if (conta <= 0) {
        lbConta->clear();
        return;
    }
    lbConta->setText(ListasDosCadastros(m_contexto.DM().Conexao()).NomeDaConta(conta).value_or(QString()));
}

void TF_CadFor::cbUFExit()
{
    const QString uf = cbUF->currentText().trimmed();
    if (uf.isEmpty())
        return;
    QStringList cidades;
    try {
        // Read before the combo is touched, so a query that fails leaves both the list and the
        // city as they were.
        cidades = ConsultasDoCadastroDeClientes(m_contexto.DM().Conexao()).CidadesDoEstado(uf);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // Taken before clear, which empties the edit text too.
    const QString atual = cbCidade->currentText().trimmed();
    const QSignalBlocker bloqueio(cbCidade);
    cbCidade->clear();
    cbCidade->addItems(cidades);
    // A city of another state gives way to the first city of this one; a
    // city of this state, as a loaded supplier has, stays.
    const auto achada = std::find_if(cidades.cbegin(), cidades.cend(), [&](const QString &c) {
        return c.compare(atual, Qt::CaseInsensitive) == 0;
    });
    // The position found becomes the index: with the list "BAURU", "CAMPINAS", "SANTOS" and
    // "Campinas" in the box, daLista is 1. An empty or unlisted city gives -1 and takes the first
    // of the list; if the state has no cities, the text stays as it was.
    const int daLista = achada == cidades.cend() ? -1 : int(achada - cidades.cbegin());
    if (daLista >= 0)
        cbCidade->setCurrentIndex(daLista);
    else if (!cidades.isEmpty())
        cbCidade->setCurrentIndex(0);
    else
        cbCidade->setEditText(atual);
}

void TF_CadFor::SpeedButtonCodigoClick()
{
    const QString v = ConsultarCodigoNaTabela(
        m_contexto, u"t_for"_s, {u"defor"_s, u"fant"_s, u"cnpj_cpffor"_s, u"insc_rgfor"_s, u"cdfor"_s, u"cdemp"_s},
        TitulosDoCadastro, u"cdfor"_s);
    if (v.isEmpty())
        return;
    DBEdit137->setText(v);
    // The supplier is not loaded at this point: with the code in the box, leaving it runs
    // DBEdit137Exit, which reads the record.
    DBEdit137->setFocus();
}

void TF_CadFor::SpeedButtonContaClick()
{
    const QString v =
        ConsultarCodigoNaTabela(m_contexto, u"t_placon"_s, {u"decta"_s, u"codred"_s}, {u"Nome"_s, u"Código"_s}, u"codred"_s);
    if (v.isEmpty())
        return;
    edtCodred->setText(v);
    edtCodred->setFocus();
    // Called at once so that the name shows without waiting for the focus to leave the box.
    edtCodredExit();
}

void TF_CadFor::SpeedButtonClienteClick()
{
    const QString v = ConsultarCodigoNaTabela(
        m_contexto, u"t_cli"_s, {u"decli"_s, u"fantcli"_s, u"cnpj_cpfcli"_s, u"insc_rgcli"_s, u"cdcli"_s, u"cdemp"_s},
        TitulosDoCadastro, u"cdcli"_s);
    if (v.isEmpty())
        return;
    // Only the code is brought here; recolher puts it in CADCLI when the record is gathered.
    edtCadcli->setText(v);
    edtCadcli->setFocus();
}

// Puts the focus on the box of a column named by a refusal; a column with no box leaves the focus
// where it is.
void TF_CadFor::focar(const QString &coluna)
{
    if (QLineEdit *e = editDe(coluna))
        e->setFocus();
}

// Saves in three steps: asks about a missing document, gathers the boxes into the record, then
// hands the record and the list texts to CadastroDeFornecedor. Each failure returns before
// BitBtn1Click, so the card keeps what was typed and can be corrected and saved again.
void TF_CadFor::BitBtn2Click()
{
    if (DBEdit139->text().trimmed().isEmpty()
        && !MensagemSimNao(u"CNPJ não foi informado, deseja continuar sem o CNPJ ?"_s)) {
        DBEdit139->setFocus();
        return;
    }
    try {
        recolher();
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    FichaDoFornecedor ficha;
    ficha.fornecedor = m_fornecedor;
    ficha.novo = m_novo;
    ficha.uf = cbUF->currentText().trimmed();
    ficha.cidade = cbCidade->currentText().trimmed();
    ficha.bairro = cbBairro->currentText().trimmed();
    // The company comes from the combo's item data, not from the text it shows.
    ficha.empresaCadastro = cbempcad->currentData().toInt();
    try {
        // The question is passed as a function so that Salvar decides whether it is asked; any
        // answer but 0 counts as yes.
        CadastroDeFornecedor(m_contexto.DM().Conexao(), ambiente()).Salvar(ficha, [] {
            return ConfirmaSimNao(u"Deseja inserir Fornecedor no Cadastro de Clientes?"_s) != 0;
        });
    } catch (const RecusaDoCliente &e) {
        MensagemOK(e.message());
        // This kind of refusal names its column, so the cursor can go to the box concerned; other
        // errors carry just their message.
        focar(e.campo());
        return;
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // No message confirms the save: the new record it leaves is the sign.
    BitBtn1Click();
}

void TF_CadFor::reject()
{
    // A box filled by the form (a record loaded, a new one cleared) is not
    // modified; only what the user typed since then is.
    const QList<QLineEdit *> caixas = findChildren<QLineEdit *>();
    // The search for children goes down into the editable lists as well, so text typed in the
    // state, city or district counts too.
    const bool digitado = std::any_of(caixas.begin(), caixas.end(), [](const QLineEdit *e) { return e->isModified(); });
    if (digitado && !MensagemSimNao(u"Sair sem salvar?"_s))
        return;
    QDialog::reject();
}

void TF_CadFor::BitBtn3Click()
{
    // A record still being typed has no stored row to delete, so the button does nothing and asks
    // nothing.
    if (m_novo || !MensagemSimNao(u"Deseja excluir este fornecedor?"_s))
        return;
    try {
        // Deletes by the code of the loaded record, not by the text in the code box, together with
        // the company chosen in cbempcad.
        CadastroDeFornecedor(m_contexto.DM().Conexao(), ambiente())
            .Excluir(m_fornecedor.field(u"CDFOR").toInt(), cbempcad->currentData().toInt());
    } catch (const Error &e) {
        MensagemOK(e.message());
        DBEdit137->setFocus();
        return;
    }
    BitBtn1Click();
    // BitBtn1Click leaves the focus on the document; after a deletion it goes to the code, ready
    // for another supplier.
    DBEdit137->setFocus();
}

// Receives the events of the boxes made by editar and numero, before the boxes do. It turns the
// loss of focus into the Exit methods and F2 into the lookups, and passes the rest on.
bool TF_CadFor::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusOut) {
        if (objeto == DBEdit137)
            DBEdit137Exit();
        else if (objeto == DBEdit139)
            DBEdit139Exit();
        else if (objeto == DBEdit140)
            DBEdit140Exit();
        else if (objeto == DBEdit149)
            DBEdit149Exit();
        else if (objeto == edtCodred)
            edtCodredExit();
        // False lets the box handle its own loss of focus too, which it needs to end the editing
        // properly.
        return false;
    }
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    auto *k = static_cast<QKeyEvent *>(evento);
    if (k->key() == Qt::Key_F2) {
        if (objeto == DBEdit137)
            SpeedButtonCodigoClick();
        else if (objeto == edtCodred)
            SpeedButtonContaClick();
        else if (objeto == edtCadcli)
            SpeedButtonClienteClick();
        else
            return QDialog::eventFilter(objeto, evento);
        // The key has been used, so the box does not receive it.
        return true;
    }
    // Handled and swallowed here, so the same Escape does not go on to the dialog and ask about
    // leaving a second time.
    if (objeto == DBEdit149 && k->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace vx::registers

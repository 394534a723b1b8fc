/*
 * Edits one receivable title, or starts a batch of them, in a modal form whose boxes hold the data
 * as text until saving. Opening fills the combos, then either loads a stored title or resets to a
 * blank entry. Codes are checked as their boxes are left, and a code that isn't found can lead
 * into a search dialog whose choice is checked in turn. Saving reads the widgets into a
 * TituloDigitado and hands it to LancamentoDeTitulos. Two fields steer this: m_autocod picks
 * change or insert, and m_tag equal to 1 marks a form opened to edit, which closes after saving.
 */
#include "finance/forms/TF_IncReceber.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/procedures/SqlSupport.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/DialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "finance/receivables/ListasDaFinanca.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

namespace {

// Gives the boxes one text form for money read from the database, with two decimals.
QString dinheiro(const QVariant &v)
{
    return procedures::sql::money(v).toString(2);
}

struct Pesquisa
{
    QString tabela, campoNome, campoCodigo, tituloNome, sqlNome, filtro;
};

} // namespace

// Creates the widgets first, since the field table, the grid and the connections below all use the
// pointers.
TF_IncReceber::TF_IncReceber(shell::IContextoDoMenu &contexto, QWidget *parent) : TelaDaFinanca(contexto, parent)
{
    setObjectName(u"TF_IncReceber"_s);
    setWindowTitle(u"Lançamento de Contas a Receber"_s);
    DBEdit1 = Caixa(this, "DBEdit1", 9);
    DBEdit2 = Caixa(this, "DBEdit2", 9);
    DBEdit3 = Caixa(this, "DBEdit3", 4);
    DBEdit4 = Caixa(this, "DBEdit4", 9);
    DBEdit5 = Caixa(this, "DBEdit5", 9);
    DBEdit6 = Caixa(this, "DBEdit6");
    DBEdit7 = CaixaDeData(this, "DBEdit7");
    DBEdit8 = Caixa(this, "DBEdit8");
    DBEdit9 = Caixa(this, "DBEdit9");
    DBEdit10 = Caixa(this, "DBEdit10", 120);
    DBEdit11 = CaixaDeData(this, "DBEdit11");
    DBEdit12 = Caixa(this, "DBEdit12", 10);
    DBEdit13 = Caixa(this, "DBEdit13", 9);
    DBEdit14 = Caixa(this, "DBEdit14", 200);
    DBEdit15 = Caixa(this, "DBEdit15");
    DBEdit16 = Caixa(this, "DBEdit16");
    DBEdit17 = Caixa(this, "DBEdit17", 15);
    DBEdit18 = Caixa(this, "DBEdit18", 9);
    DBEdit19 = Caixa(this, "DBEdit19", 9);
    auto nomeDe = [this](const char *n) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(n));
        return l;
    };
    st_emp = nomeDe("st_emp");
    st_cli = nomeDe("st_cli");
    st_por = nomeDe("st_por");
    st_conta = nomeDe("st_conta");
    DBCheckBox1 = new QCheckBox(u"Já Enviado Banco"_s, this);
    DBCheckBox2 = new QCheckBox(u"Título Protestado"_s, this);
    CheckBox1 = new QCheckBox(u"D"_s, this);
    DBLookupComboBox1 = new QComboBox(this);
    DBLookupComboBox1->setObjectName(u"DBLookupComboBox1"_s);
    DBLookupComboBox2 = new QComboBox(this);
    DBLookupComboBox2->setObjectName(u"DBLookupComboBox2"_s);
    cbempcad = new QComboBox(this);
    cbempcad->setObjectName(u"cbempcad"_s);
    edtDescNoBoleto = Caixa(this, "edtDescNoBoleto");
    RadioButton1 = new QRadioButton(u"Sim"_s, this);
    RadioButton2 = new QRadioButton(u"Não"_s, this);
    // The two buttons only show whether the title has a bank number. They stay disabled for the
    // user, while novaEntrada and carregar still set them; sharing a parent makes them exclusive,
    // so checking one unchecks the other.
    RadioButton1->setEnabled(false);
    RadioButton2->setEnabled(false);
    BitBtn1 = Botao(this, "BitBtn1", u"Salvar"_s);
    BitBtn2 = Botao(this, "BitBtn2", u"Fechar"_s);
    BitBtn3 = Botao(this, "BitBtn3", u"Lote"_s);
    BitBtn3->setToolTip(u"Inclusão em Lote"_s);
    BitBtn4 = Botao(this, "BitBtn4", u"Contas"_s);

    // The fields two to a line, each after its caption and before what it shows beside it.
    struct Campo
    {
        QString rotulo;
        // aoLado is null for a field with nothing beside it, and the loop below then leaves its
        // third grid column empty.
        QWidget *caixa, *aoLado = nullptr;
    };
    const Campo campos[] = {
        {u"Empresa"_s, DBEdit1, st_emp},
        {u"Título"_s, DBEdit2, DBEdit3},
        {u"Cliente"_s, DBEdit4, st_cli},
        {u"Empresa Cad:"_s, cbempcad},
        {u"Portador"_s, DBEdit5, st_por},
        {u"Valor:"_s, DBEdit6},
        {u"Vencimento:"_s, DBEdit7, CheckBox1},
        {u"Juros (%)"_s, DBEdit8},
        {u"Multa%"_s, DBEdit9},
        {u"Observações"_s, DBEdit10},
        {u"Emissão"_s, DBEdit11},
        {u"Nota Fiscal"_s, DBEdit12},
        {u"Conta"_s, DBEdit13, st_conta},
        {u"Custas"_s, DBEdit15},
        {u"Desc R$"_s, DBEdit16},
        {u"Nosso Nº"_s, DBEdit17},
        {u"Lote"_s, DBEdit18},
        {u"Pedido"_s, DBEdit19},
        {u"Url do Boleto"_s, DBEdit14},
        {u"Tipo Pgto"_s, DBLookupComboBox1},
        {u"Vendedor"_s, DBLookupComboBox2},
        {u"Desconto no Boleto R$"_s, edtDescNoBoleto},
        {u"Boleto"_s, RadioButton1, RadioButton2},
        {QString(), DBCheckBox1, DBCheckBox2},
    };
    auto *g = new QGridLayout;
    // Each field takes three columns: caption, box, companion. Index 5 (Valor) lands on row 5 / 2
    // = 2 from column (5 % 2) * 3 = 3, and index 6 (Vencimento) starts row 3 at column 0.
    // Inserting a field in the table therefore shifts the ones after it.
    for (int i = 0; i < int(std::size(campos)); ++i) {
        const Campo &c = campos[i];
        g->addWidget(new QLabel(c.rotulo, this), i / 2, (i % 2) * 3);
        g->addWidget(c.caixa, i / 2, (i % 2) * 3 + 1);
        if (c.aoLado)
            g->addWidget(c.aoLado, i / 2, (i % 2) * 3 + 2);
    }
    auto *l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addLayout(BarraDeBotoes({}, {BitBtn3, BitBtn4, BitBtn1, BitBtn2}));

    for (QLineEdit *e : {DBEdit6, DBEdit8, DBEdit9, DBEdit15, DBEdit16})
        VirgulaNoLugarDoPonto(e);
    MaiusculasAoDigitar(DBEdit10);
    MaiusculasAoDigitar(DBEdit14, true);
    // Normalises the discount when the box is left: separators and the minus sign go before
    // parsing, so "-1.234,50" is parsed as "1234,50". Text that can't be parsed is replaced by
    // "0,00".
    connect(edtDescNoBoleto, &QLineEdit::editingFinished, this, [this] {
        QString t = edtDescNoBoleto->text();
        t.remove(u'.').remove(u'-').remove(u'/');
        const auto v = Currency::parse(t);
        edtDescNoBoleto->setText(v ? v->toString(2, true) : u"0,00"_s);
    });
    // These three share sairDoCodigo, which tells them apart by pointer. DBEdit4 is connected on
    // its own because its lookup also brings the client's company and carrier. The event filter is
    // what makes F2 open the search in these four boxes.
    for (QLineEdit *e : {DBEdit1, DBEdit5, DBEdit13}) {
        connect(e, &QLineEdit::editingFinished, this, [this, e] { sairDoCodigo(e); });
        e->installEventFilter(this);
    }
    DBEdit4->installEventFilter(this);
    connect(DBEdit4, &QLineEdit::editingFinished, this, &TF_IncReceber::DBEdit4Exit);
    connect(DBEdit3, &QLineEdit::editingFinished, this, &TF_IncReceber::DBEdit3Exit);
    connect(BitBtn1, &QPushButton::clicked, this, &TF_IncReceber::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TF_IncReceber::BitBtn3Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn4, &QPushButton::clicked, this,
            [this] { AbrirModal(m_contexto, u"TF_CadContas"_s, u"Plano de Contas"_s, this); });
    EnterPassaAoProximo(this);
    // Default for the question function that BitBtn3Click passes to PerguntarLote.
    perguntar = PerguntaPadrao(this);
}

// The combos must be filled before carregar runs, because it selects their items with findData. An
// Error while filling them is shown, and the form still goes on to load or reset.
void TF_IncReceber::aoAbrir()
{
    try {
        Session &s = m_contexto.DM().Conexao();
        const ListasDaFinanca listas(s);
        EncherCombo(cbempcad, ItensDosCodigos(listas.Empresas()), false);
        EncherCombo(DBLookupComboBox1, listas.TiposDePagamento(FiltroDeTipos::Todos, OrdemDaLista::PorNome), true);
        EncherCombo(DBLookupComboBox2, listas.Vendedores({}, OrdemDaLista::PorNome), true);
    } catch (const Error &erro) {
        MensagemDoErro(erro);
    }
    // For an edit, the company comes from the DBEdit1 text that EditarTitulo left there.
    if (m_tag == 1)
        carregar(m_autocod, DBEdit1->text().toInt());
    else
        novaEntrada();
    DBEdit1->setFocus();
}

// Has to be called before the form opens: it only records the key, and aoAbrir does the loading.
// Called later, it would change the mode and key without refreshing the other boxes.
void TF_IncReceber::EditarTitulo(int autocod, int codemp)
{
    m_tag = 1;
    m_autocod = autocod;
    DBEdit1->setText(QString::number(codemp));
}

// Resets to an entry not yet stored. m_autocod goes back to 0 so that the next save inserts; m_tag
// and the combo selections are left as they are, so the payment type and seller chosen carry over
// to the next title.
void TF_IncReceber::novaEntrada()
{
    m_autocod = 0;
    m_empcli = 0;
    // Clearing comes before the defaults below, which it would otherwise wipe.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->clear();
    for (QLabel *l : {st_emp, st_cli, st_por, st_conta})
        l->clear();
    DBCheckBox1->setChecked(false);
    DBCheckBox2->setChecked(false);
    RadioButton2->setChecked(true);
    edtDescNoBoleto->setText(u"0,00"_s);
    const int empresa = m_contexto.EmpresaAtual().CDEMP();
    DBEdit1->setText(QString::number(empresa));
    DBEdit11->setText(m_contexto.Relogio().now().date().toString(u"dd/MM/yyyy"_s));
    try {
        // Proposes the company's own charges as a starting point that can be overtyped. The name
        // label is set here because setText doesn't emit editingFinished, so sairDoCodigo isn't
        // triggered. With no record, both boxes and the label stay blank.
        if (const std::optional<EncargosDaEmpresa> e = ListasDaFinanca(m_contexto.DM().Conexao()).EncargosDaEmpresaDoTitulo(empresa)) {
            DBEdit8->setText(dinheiro(e->jurdia));
            DBEdit9->setText(dinheiro(e->mulapv));
            st_emp->setText(e->apelido);
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Copies a stored title into the widgets. Errors are shown here and not passed on, so callers
// can't tell from the call whether it loaded.
void TF_IncReceber::carregar(int autocod, int codemp)
{
    try {
        const std::optional<TituloGravado> t = TituloParaAlterar(m_contexto.DM().Conexao(), {autocod, codemp});
        // Caught at the end of this same function: the message appears, and neither m_autocod nor
        // the boxes have been touched yet.
        if (!t)
            throw Error(u"O título não foi encontrado."_s);
        m_autocod = autocod;
        // An invalid date turns into empty text, which leaves the box blank.
        const auto data = [](const QVariant &v) {
            return procedures::sql::dateTime(v).date().toString(u"dd/MM/yyyy"_s);
        };
        DBEdit1->setText(t->codemp.toString());
        DBEdit2->setText(t->nrtit.toString());
        DBEdit3->setText(t->seqtit.toString());
        DBEdit4->setText(t->codcli.toString());
        DBEdit5->setText(t->codpor.toString());
        DBEdit6->setText(dinheiro(t->valtit));
        DBEdit7->setText(data(t->ventit));
        DBEdit8->setText(dinheiro(t->jurdia));
        DBEdit9->setText(dinheiro(t->mulven));
        DBEdit10->setText(t->obstit.toString().trimmed());
        DBEdit11->setText(data(t->dtreg));
        DBEdit12->setText(t->numnf.toString().trimmed());
        DBEdit13->setText(t->codred.toString());
        DBEdit14->setText(t->linkboleto.toString().trimmed());
        DBEdit15->setText(dinheiro(t->custas));
        DBEdit16->setText(dinheiro(t->vldesc));
        DBEdit17->setText(t->nossonum.toString().trimmed());
        DBEdit18->setText(t->codlote.toString());
        DBEdit19->setText(t->nrven.toString());
        // Only "S", after trimming, checks the box; null, blank or another value unchecks it, and
        // digitado then writes "N" on the next save.
        DBCheckBox1->setChecked(t->emtbor.toString().trimmed() == u"S"_s);
        DBCheckBox2->setChecked(t->protestosn.toString().trimmed() == u"S"_s);
        // findData returns -1 for a code that isn't in the list, and max turns that into 0, the
        // first item.
        DBLookupComboBox1->setCurrentIndex(std::max(0, DBLookupComboBox1->findData(t->cdtpg.toInt())));
        DBLookupComboBox2->setCurrentIndex(std::max(0, DBLookupComboBox2->findData(t->vencli.toInt())));
        edtDescNoBoleto->setText(dinheiro(t->descontonoboleto));
        m_empcli = t->empcli.toInt();
        (t->nossonum.toString().trimmed().isEmpty() ? RadioButton2 : RadioButton1)->setChecked(true);
        // setText doesn't emit editingFinished, so the handlers are called by hand to fill the
        // name labels. An unknown code in a stored title therefore raises its question during
        // loading.
        for (QLineEdit *e : {DBEdit1, DBEdit5, DBEdit13})
            sairDoCodigo(e);
        // Runs after the carrier box is filled, so the title's own carrier is kept and the
        // client's is used only where the title has none.
        DBEdit4Exit();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// F2 in a watched line edit opens the search for it. Returning true consumes the key, so the box
// itself doesn't see it; other events go on to QDialog.
bool TF_IncReceber::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_F2) {
        if (auto *caixa = qobject_cast<QLineEdit *>(o)) {
            pesquisar(caixa);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Builds the query for the box given, then puts the chosen code in it. A box without a branch here
// returns without opening a dialog.
void TF_IncReceber::pesquisar(QLineEdit *caixa)
{
    shell::PedidoDeConsulta p;
    auto lista = [&p](const QString &nome, const QString &tituloDoNome, const QString &codigo, const QString &tabela) {
        p.campos = {nome, codigo};
        p.titulos = {tituloDoNome, u"Código"_s};
        p.tabela = tabela;
        p.campoRetorno = codigo;
    };
    if (caixa == DBEdit1) {
        lista(u"deemp"_s, u"Nome"_s, u"cdemp"_s, u"t_emp"_s);
    } else if (caixa == DBEdit4) {
        lista(u"decli"_s, u"Nome"_s, u"cdcli"_s, u"t_cli"_s);
    } else if (caixa == DBEdit5) {
        lista(u"deban"_s, u"Nome"_s, u"cdban"_s, u"t_bco"_s);
    } else if (caixa == DBEdit13) {
        lista(u"decta"_s, u"Descrição"_s, u"codred"_s, u"t_placon"_s);
        using Op = shell::FiltroDaConsulta::Operador;
        // The account search offers only rows with debcre "C" and tipo "A".
        p.filtros = {{u"debcre"_s, Op::Igual, u"C"_s}, {u"tipo"_s, Op::Igual, u"A"_s}};
    } else {
        return;
    }
    try {
        // A blank result leaves the box as it was.
        const QString v = m_contexto.Dialogos().Consultar(p).valor;
        if (v.trimmed().isEmpty())
            return;
        // The new code goes through the same check as a typed one, called directly because setText
        // doesn't emit editingFinished. That check may call pesquisar again; the cycle ends when a
        // code is found, the search returns blank, the user declines or an Error is shown.
        caixa->setText(v.trimmed());
        if (caixa == DBEdit4)
            DBEdit4Exit();
        else
            sairDoCodigo(caixa);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Shows the name for a company, carrier or account code. A box other than DBEdit1 and DBEdit5 is
// treated as the account, so a new code box needs its own branch in both selections below.
void TF_IncReceber::sairDoCodigo(QLineEdit *caixa)
{
    QLabel *nome = caixa == DBEdit1 ? st_emp : caixa == DBEdit5 ? st_por : st_conta;
    nome->clear();
    if (caixa->text().trimmed().isEmpty())
        return;
    try {
        // Carriers are keyed by a text code; companies and accounts by numbers.
        const int codigo = caixa->text().trimmed().toInt();
        const ListasDaFinanca listas(m_contexto.DM().Conexao());
        const std::optional<QString> v = caixa == DBEdit1   ? listas.ApelidoDaEmpresa(codigo)
                                         : caixa == DBEdit5 ? listas.NomeDoBanco(QString::number(codigo))
                                                            : listas.NomeDaConta(codigo);
        if (v) {
            nome->setText(*v);
            return;
        }
    } catch (const Error &e) {
        // A failed query says nothing about the code, so it returns before the "Código Inválido"
        // question.
        MensagemDoErro(e);
        return;
    }
    const QString pergunta = caixa == DBEdit13 ? u"Código Inválido, pesquisar o correto?"_s
                                               : u"Código Inválido, Pesquisar o correto?"_s;
    if (MensagemSimNao(pergunta) == 1)
        pesquisar(caixa);
}

// Looks up the client and keeps its company in m_empcli, which digitado prefers to the one in
// cbempcad.
void TF_IncReceber::DBEdit4Exit()
{
    st_cli->clear();
    if (DBEdit4->text().trimmed().isEmpty())
        return;
    try {
        const std::optional<ClienteDoTitulo> c =
            ListasDaFinanca(m_contexto.DM().Conexao()).ClienteParaTitulo(DBEdit4->text().trimmed().toInt(), cbempcad->currentText().toInt());
        if (c) {
            st_cli->setText(c->decli);
            m_empcli = c->cdemp;
            // The client's carrier is only a suggestion: it fills an empty box and never replaces
            // a code already there. sairDoCodigo then shows its name.
            if (DBEdit5->text().trimmed().isEmpty() && c->portcli > 0) {
                DBEdit5->setText(c->portador);
                sairDoCodigo(DBEdit5);
            }
            return;
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    if (MensagemSimNao(u"Código Inválido, Pesquisar o correto?"_s) == 1)
        pesquisar(DBEdit4);
}

// Looks for a stored title with the same company, number, instalment and client. It doesn't run in
// a form opened to edit, nor while the instalment or client is blank.
void TF_IncReceber::DBEdit3Exit()
{
    if (m_tag == 1 || DBEdit3->text().trimmed().isEmpty() || DBEdit4->text().trimmed().isEmpty())
        return;
    try {
        finance::LancamentoDeTitulos l(m_contexto.DM().Conexao(), m_contexto.UsuarioAtual().CDUSU(),
                                       m_contexto.Relogio().now());
        const auto existente = l.TituloExistente(DBEdit1->text().toInt(), DBEdit2->text().toInt(),
                                                 DBEdit3->text().toInt(), DBEdit4->text().toInt());
        // Finding the title already loaded isn't a duplicate, so leaving the box again asks
        // nothing.
        if (!existente || *existente == m_autocod)
            return;
        // Declining discards what was typed and starts a blank entry.
        if (MensagemSimNao(u"Este Título já existe, deseja edita-lo?"_s) != 1) {
            novaEntrada();
            return;
        }
        // carregar sets m_autocod, so the next save changes this title instead of inserting. m_tag
        // isn't set to 1, so the form stays open afterwards.
        carregar(*existente, DBEdit1->text().toInt());
        // Administrators pass without the menu permission being consulted. Other users without it
        // can read the loaded title, but its line edits and the save button are locked.
        const bool pode = m_contexto.Sessao().administrador
                          || m_contexto.ItemHabilitado(u"AlterarLanamentodeContaaReceber"_s);
        for (QLineEdit *e : findChildren<QLineEdit *>())
            e->setReadOnly(!pode);
        BitBtn1->setEnabled(pode);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Gathers the form into one value without changing the widgets. Instalment, client and amount stay
// optional, so an absent value remains distinct from zero, whereas other absent numbers become 0
// and an absent due date becomes an invalid QDate.
TituloDigitado TF_IncReceber::digitado() const
{
    TituloDigitado t;
    t.autocod = m_autocod;
    t.codemp = LerInteiro(DBEdit1->text(), u"Empresa"_s).value_or(0);
    t.nrtit = LerInteiro(DBEdit2->text(), u"Título"_s).value_or(0);
    t.seqtit = LerInteiro(DBEdit3->text(), u"Parcela"_s);
    t.codcli = LerInteiro(DBEdit4->text(), u"Cliente"_s);
    // With m_empcli at 3 the title gets company 3; at 0 it takes the number selected in cbempcad.
    t.empcli = m_empcli > 0 ? m_empcli : cbempcad->currentText().toInt();
    t.codpor = LerInteiro(DBEdit5->text(), u"Portador"_s).value_or(0);
    t.valtit = LerDinheiro(DBEdit6->text(), u"Valor"_s);
    t.ventit = LerData(DBEdit7->text(), u"Vencimento"_s).value_or(QDate());
    t.jurdia = LerDinheiro(DBEdit8->text(), u"Juros (%)"_s).value_or(Currency());
    t.mulven = LerDinheiro(DBEdit9->text(), u"Multa%"_s).value_or(Currency());
    t.obstit = DBEdit10->text();
    const auto emissao = LerData(DBEdit11->text(), u"Emissão"_s);
    // A typed issue date is stored as the start of that day; without one, the current date and
    // time are used.
    t.dtreg = emissao ? emissao->startOfDay() : m_contexto.Relogio().now();
    t.numnf = DBEdit12->text();
    t.codred = LerInteiro(DBEdit13->text(), u"Conta"_s).value_or(0);
    t.linkboleto = DBEdit14->text();
    t.custas = LerDinheiro(DBEdit15->text(), u"Custas"_s).value_or(Currency());
    t.vldesc = LerDinheiro(DBEdit16->text(), u"Desc R$"_s).value_or(Currency());
    t.nossonum = DBEdit17->text();
    t.codlote = LerInteiro(DBEdit18->text(), u"Lote"_s).value_or(0);
    t.nrven = LerInteiro(DBEdit19->text(), u"Pedido"_s).value_or(0);
    t.emtbor = DBCheckBox1->isChecked() ? u"S"_s : u"N"_s;
    t.protestosn = DBCheckBox2->isChecked() ? u"S"_s : u"N"_s;
    t.cdtpg = DBLookupComboBox1->currentData().toInt();
    t.vencli = DBLookupComboBox2->currentData().toInt();
    QString desconto = edtDescNoBoleto->text();
    // Same stripping as when the box is left, so the grouped text "1.234,50" is read as "1234,50".
    desconto.remove(u'.').remove(u'-').remove(u'/');
    t.descontoNoBoleto = LerDinheiro(desconto, u"Desconto no Boleto R$"_s).value_or(Currency());
    return t;
}

// Takes the user to the box an ErroNoTitulo refers to; a field without a case here goes to the
// company box.
void TF_IncReceber::focar(ErroNoTitulo::Campo campo)
{
    using C = ErroNoTitulo::Campo;
    QWidget *w = campo == C::Cliente      ? DBEdit4
                 : campo == C::Parcela    ? DBEdit3
                 : campo == C::Valor      ? DBEdit6
                 : campo == C::Vencimento ? DBEdit7
                                          : DBEdit1;
    w->setFocus();
}

// Runs a save and turns its errors into messages, returning false so the caller keeps the form as
// typed. ErroNoTitulo is handled first because it also says which box to focus.
bool TF_IncReceber::gravou(const std::function<void()> &gravar)
{
    try {
        gravar();
    } catch (const ErroNoTitulo &e) {
        MensagemOK(e.message());
        focar(e.campo());
        return false;
    } catch (const Error &e) {
        MensagemDoErro(e);
        return false;
    }
    return true;
}

void TF_IncReceber::BitBtn1Click()
{
    // Declared outside the lambda because the message after the save needs them. Both stay 0 when
    // a title is changed, which leads to the plain message below.
    int digitadoNoTitulo = 0;
    int gerado = 0;
    const bool ok = gravou([this, &digitadoNoTitulo, &gerado] {
        // Reading the boxes inside the lambda lets gravou also report an Error raised by the
        // reading.
        const TituloDigitado t = digitado();
        LancamentoDeTitulos l(m_contexto.DM().Conexao(), m_contexto.UsuarioAtual().CDUSU(),
                              m_contexto.Relogio().now());
        if (t.autocod > 0) {
            l.Alterar(t);
        } else {
            digitadoNoTitulo = t.nrtit;
            gerado = l.Incluir(t);
        }
    });
    if (!ok)
        return;
    // A form opened to edit announces the change and closes. In the other mode it stays open,
    // ready for the next title.
    if (m_tag == 1) {
        emit salvo();
        accept();
        return;
    }
    // A new title always takes the next number of the table: when the user
    // typed another one, the number it really got is told.
    if (gerado > 0 && digitadoNoTitulo > 0 && digitadoNoTitulo != gerado)
        MensagemOK(u"Título Gerado com Sucesso!\nO título recebeu o número %1 (o número %2 digitado não é usado "
                   "por um título novo)."_s.arg(gerado).arg(digitadoNoTitulo));
    else
        MensagemOK(u"Título Gerado com Sucesso!"_s);
    novaEntrada();
    DBEdit1->setFocus();
}

// Creates instalments from the form as it stands; declining the questions leaves it untouched.
void TF_IncReceber::BitBtn3Click()
{
    const std::optional<PedidoDoLote> lote = PerguntarLote(perguntar, CheckBox1->isChecked());
    if (!lote)
        return;
    const bool ok = gravou([this, &lote] {
        TituloDigitado t = digitado();
        // Clears the key so the batch is made of new titles even when a stored one is loaded in
        // the form.
        t.autocod = 0;
        // An absent count or interval is passed on as 0.
        const int n = LerInteiro(lote->quantidade, u"Quantidade de parcelas"_s).value_or(0);
        const int dias = LerInteiro(lote->intervalo, u"Quantidade de dias"_s).value_or(0);
        LancamentoDeTitulos(m_contexto.DM().Conexao(), m_contexto.UsuarioAtual().CDUSU(), m_contexto.Relogio().now())
            .IncluirLote(t, n, dias, CheckBox1->isChecked());
    });
    if (!ok)
        return;
    LoteGerado(CheckBox1);
    novaEntrada();
}

} // namespace vx::finance::forms

/*
 * Fills, checks and saves one payable title, or a run of instalments made from the same boxes. The
 * title last loaded is held in m_lido, and its autocod decides the mode: above 0 the form edits
 * that row, at 0 it enters a new one. Data goes from the database through preencher() into the
 * boxes, and back through lerTitulo() into GravarTituloAPagar or GerarParcelasAPagar. The Exit
 * handlers check a box when it is left and show the names behind the codes. Setting text from code
 * does not fire editingFinished, so code that fills a box calls the matching Exit handler itself
 * when it needs the check.
 */
#include "finance/forms/Tf_IncPagar.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/DialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "finance/forms/ConsultaDeConta.h"
#include "finance/receivables/ListasDaFinanca.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

// Builds the widgets first, then the grid, then the connections, because the later steps use the
// pointers set by the earlier ones. The widgets have the form as parent, so Qt deletes them with
// it.
Tf_IncPagar::Tf_IncPagar(shell::IContextoDoMenu &contexto, QWidget *parent)
    : TelaDaFinanca(contexto, parent), pergunta(PerguntaPadrao(this))
{
    setObjectName(u"Tf_IncPagar"_s);
    setWindowTitle(u"Lançamentos de Contas a Pagar"_s);
    // Set before the window is shown: changing a window flag on a visible Qt window hides it until
    // it is shown again.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // Created without a parent; the outer vertical layout takes ownership when the grid is added
    // to it further down.
    auto *g = new QGridLayout;
    auto rotulo = [this, g](const QString &texto, int l, int c) { g->addWidget(new QLabel(texto, this), l, c); };
    DBEdit1 = Caixa(this, "DBEdit1");
    SpeedButton1 = Botao(this, "SpeedButton1", u"F2"_s);
    cbempcad = new QComboBox(this);
    cbempcad->setObjectName(u"cbempcad"_s);
    DBEdit2 = Caixa(this, "DBEdit2", 15);
    DBEdit3 = Caixa(this, "DBEdit3", 10);
    DBEdit4 = Caixa(this, "DBEdit4");
    SpeedButton2 = Botao(this, "SpeedButton2", u"F2"_s);
    st_for = new QLabel(this);
    st_for->setObjectName(u"st_for"_s);
    forn = Botao(this, "forn", u"Fornecedores"_s);
    DBEdit5 = Caixa(this, "DBEdit5", 15);
    DBEdit6 = Caixa(this, "DBEdit6");
    DBEdit7 = CaixaDeData(this, "DBEdit7");
    DBEdit8 = Caixa(this, "DBEdit8");
    DBEdit9 = Caixa(this, "DBEdit9");
    DBEdit10 = Caixa(this, "DBEdit10", 150);
    DBEdit12 = Caixa(this, "DBEdit12");
    DBEdit13 = Caixa(this, "DBEdit13");
    SpeedButton4 = Botao(this, "SpeedButton4", u"F2"_s);
    st_conta = new QLabel(this);
    st_conta->setObjectName(u"st_conta"_s);
    BitBtn4 = Botao(this, "BitBtn4", u"Plano de Contas"_s);
    DBEdit14 = Caixa(this, "DBEdit14", 50);
    DBEdit15 = Caixa(this, "DBEdit15", 10);
    DBEdit16 = CaixaDeData(this, "DBEdit16");
    DBEdit17 = Caixa(this, "DBEdit17");
    DBEdit18 = Caixa(this, "DBEdit18");
    EdtDtReg = CaixaDeData(this, "EdtDtReg");
    for (QLineEdit *e : {DBEdit2, DBEdit3, DBEdit5, DBEdit14})
        MaiusculasAoDigitar(e);
    for (QLineEdit *e : {DBEdit6, DBEdit8, DBEdit9, DBEdit17})
        VirgulaNoLugarDoPonto(e);
    // Current grid row. The last widget of a row passes l++, which places it on the old row and
    // moves on, so a widget added to a row must go before that call or it lands one row lower.
    int l = 0;
    rotulo(u"Empresa"_s, l, 0);
    g->addWidget(DBEdit1, l, 1);
    g->addWidget(SpeedButton1, l, 2);
    rotulo(u"Empresa Cad:"_s, l, 3);
    g->addWidget(cbempcad, l, 4);
    rotulo(u"Emissão"_s, l, 5);
    g->addWidget(EdtDtReg, l++, 6);
    rotulo(u"Título"_s, l, 0);
    g->addWidget(DBEdit2, l, 1);
    rotulo(u"Parcela"_s, l, 3);
    g->addWidget(DBEdit3, l++, 4);
    rotulo(u"Fornecedor"_s, l, 0);
    g->addWidget(DBEdit4, l, 1);
    g->addWidget(SpeedButton2, l, 2);
    g->addWidget(st_for, l, 3, 1, 3);
    g->addWidget(forn, l++, 6);
    rotulo(u"Banco"_s, l, 0);
    g->addWidget(DBEdit5, l, 1);
    rotulo(u"Valor"_s, l, 3);
    g->addWidget(DBEdit6, l, 4);
    rotulo(u"Vencimento"_s, l, 5);
    g->addWidget(DBEdit7, l++, 6);
    rotulo(u"Valor Juros ao dia"_s, l, 0);
    g->addWidget(DBEdit8, l, 1);
    rotulo(u"Multa"_s, l, 3);
    g->addWidget(DBEdit9, l, 4);
    rotulo(u"Vlr Desconto"_s, l, 5);
    g->addWidget(DBEdit17, l++, 6);
    rotulo(u"Conta"_s, l, 0);
    g->addWidget(DBEdit13, l, 1);
    g->addWidget(SpeedButton4, l, 2);
    g->addWidget(st_conta, l, 3, 1, 3);
    g->addWidget(BitBtn4, l++, 6);
    rotulo(u"Ped Compra"_s, l, 0);
    g->addWidget(DBEdit12, l, 1);
    rotulo(u"Nota Fiscal"_s, l, 3);
    g->addWidget(DBEdit15, l, 4);
    rotulo(u"Data Chegada"_s, l, 5);
    g->addWidget(DBEdit16, l++, 6);
    rotulo(u"Barcode"_s, l, 0);
    g->addWidget(DBEdit14, l, 1, 1, 3);
    rotulo(u"Dias Protesto"_s, l, 5);
    g->addWidget(DBEdit18, l++, 6);
    rotulo(u"Observações"_s, l, 0);
    g->addWidget(DBEdit10, l++, 1, 1, 6);
    CheckBox1 = new QCheckBox(u"D"_s, this);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    CheckBox1->setToolTip(u"Parcelas no mesmo dia de cada mês"_s);
    BitBtn3 = Botao(this, "BitBtn3", u"Lote"_s);
    BitBtn3->setToolTip(u"Inclusão em Lote"_s);
    BitBtn1 = Botao(this, "BitBtn1", u"Salvar"_s);
    BitBtn2 = Botao(this, "BitBtn2", u"Fechar"_s);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(BarraDeBotoes({CheckBox1, BitBtn3}, {BitBtn1, BitBtn2}));

    // editingFinished fires on Enter and on loss of focus, so these handlers can run more than
    // once for the same text and have to tolerate that.
    connect(DBEdit1, &QLineEdit::editingFinished, this, &Tf_IncPagar::DBEdit1Exit);
    connect(DBEdit3, &QLineEdit::editingFinished, this, &Tf_IncPagar::DBEdit3Exit);
    connect(DBEdit4, &QLineEdit::editingFinished, this, &Tf_IncPagar::DBEdit4Exit);
    connect(DBEdit13, &QLineEdit::editingFinished, this, &Tf_IncPagar::DBEdit13Exit);
    connect(DBEdit14, &QLineEdit::editingFinished, this, &Tf_IncPagar::DBEdit14Exit);
    connect(EdtDtReg, &QLineEdit::editingFinished, this, &Tf_IncPagar::EdtDtRegExit);
    connect(SpeedButton1, &QPushButton::clicked, this, &Tf_IncPagar::pesquisarEmpresa);
    connect(SpeedButton2, &QPushButton::clicked, this, &Tf_IncPagar::pesquisarFornecedor);
    connect(SpeedButton4, &QPushButton::clicked, this, &Tf_IncPagar::pesquisarConta);
    // F2 in the box and the button beside it lead to the same search.
    F2Pesquisa(DBEdit1, [this] { pesquisarEmpresa(); });
    F2Pesquisa(DBEdit4, [this] { pesquisarFornecedor(); });
    F2Pesquisa(DBEdit13, [this] { pesquisarConta(); });
    connect(forn, &QPushButton::clicked, this,
            [this] { AbrirModal(m_contexto, u"TF_CadFor"_s, u"Fornecedores"_s, this); });
    connect(BitBtn4, &QPushButton::clicked, this,
            [this] { AbrirModal(m_contexto, u"TF_CadContas"_s, u"Plano de Contas"_s, this); });
    connect(BitBtn1, &QPushButton::clicked, this, &Tf_IncPagar::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &Tf_IncPagar::BitBtn3Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    EnterPassaAoProximo(this);
}

// An Error from the database while loading is shown here as a message instead of escaping into the
// caller that opens the screen.
void Tf_IncPagar::aoAbrir()
{
    try {
        mostrar();
    } catch (const Error &erro) {
        MensagemDoErro(erro);
    }
}

// An empty list gives an empty text, which toInt() turns into 0.
int Tf_IncPagar::empresaCad() const
{
    return cbempcad->currentText().trimmed().toInt();
}

// Takes one of three paths: load the title handed over by Tag, cod and emp; leave a title that is
// already loaded alone; or start a blank one. Saving and batch entry reset m_lido before calling
// it, since otherwise the second path would keep the old title on screen.
void Tf_IncPagar::mostrar()
{
    Session &s = m_contexto.DM().Conexao();
    // Refilling the list makes its first company the current one again. That is done before any
    // title is loaded because DBEdit4Exit looks the supplier up under empresaCad().
    cbempcad->clear();
    for (int cdemp : ListasDaFinanca(s).Empresas())
        cbempcad->addItem(QString::number(cdemp));
    // The check on editando() means the handed-over title is read once; a later call does not
    // overwrite what the user has changed in it.
    if (Tag == 1 && !editando()) {
        if (const std::optional<TituloAPagar> t = TituloAPagarPorChave(s, cod, emp)) {
            preencher(*t);
            EdtDtReg->setText(DiaLongo(t->dtreg));
            // preencher() clears the supplier and account names, and setText() fires no
            // editingFinished, so the handlers are called here to check the company and bring the
            // names back.
            DBEdit1Exit();
            DBEdit4Exit();
            DBEdit13Exit();
        }
        return;
    }
    if (editando())
        return;
    // A default title has autocod 0, which switches editando() off and unlocks the title and
    // instalment boxes.
    preencher(TituloAPagar());
    DBEdit1->setText(QString::number(m_contexto.EmpresaAtual().CDEMP()));
    // Today is the starting registration date; EdtDtRegExit replaces it when a valid date is
    // typed.
    m_dtreg = m_contexto.Relogio().now().date();
    DBEdit1->setFocus();
}

// Copies a title into the boxes and makes it the current one. Zero codes show as blank, and money
// shows as blank for a new title, while a stored title with a value of 0 still shows that zero.
// The registration date box is left to the callers.
void Tf_IncPagar::preencher(const TituloAPagar &t)
{
    // Must be set along with the boxes, as editando() and lerTitulo() both work from m_lido.
    m_lido = t;
    if (t.autocod > 0)
        m_dtreg = t.dtreg;
    // Title and instalment number identify a stored title, so they are locked while one is being
    // edited.
    DBEdit2->setReadOnly(t.autocod > 0);
    DBEdit3->setReadOnly(t.autocod > 0);
    DBEdit1->setText(t.autocod > 0 ? QString::number(t.cdemp) : QString());
    DBEdit2->setText(t.cdtit);
    DBEdit3->setText(t.seqtit);
    DBEdit4->setText(t.cdfor > 0 ? QString::number(t.cdfor) : QString());
    DBEdit5->setText(t.cdpor);
    DBEdit6->setText(t.autocod > 0 ? DinheiroExibido(t.valtit) : QString());
    DBEdit7->setText(DiaLongo(t.ventit));
    DBEdit8->setText(t.autocod > 0 ? DinheiroExibido(t.jurdia) : QString());
    DBEdit9->setText(t.autocod > 0 ? DinheiroExibido(t.mulven) : QString());
    DBEdit10->setText(t.obstit);
    DBEdit12->setText(t.pedcom > 0 ? QString::number(t.pedcom) : QString());
    DBEdit13->setText(t.codred > 0 ? QString::number(t.codred) : QString());
    DBEdit14->setText(t.barcode);
    DBEdit15->setText(t.numnf);
    DBEdit16->setText(DiaLongo(t.dtche));
    DBEdit17->setText(t.autocod > 0 ? DinheiroExibido(t.vldesc) : QString());
    DBEdit18->setText(t.diasprost > 0 ? QString::number(t.diasprost) : QString());
    // The names belong to the previous codes. Callers that load a title run DBEdit4Exit and
    // DBEdit13Exit afterwards to look them up again.
    st_for->clear();
    st_conta->clear();
}

// Builds the title to save from the boxes. Text that is not a whole number becomes 0, for instance
// "12a" in the supplier box gives cdfor 0, and an empty date becomes a null QDate.
TituloAPagar Tf_IncPagar::lerTitulo() const
{
    // Starts from the loaded title so that values without a box, such as autocod and, while
    // editing, empfor, are carried over. Starting from a blank title would turn an edit into a new
    // entry.
    TituloAPagar t = m_lido;
    t.cdemp = DBEdit1->text().trimmed().toInt();
    t.cdtit = DBEdit2->text().trimmed();
    t.seqtit = DBEdit3->text().trimmed();
    t.cdfor = DBEdit4->text().trimmed().toInt();
    t.cdpor = DBEdit5->text().trimmed();
    t.valtit = DinheiroDaCaixa(DBEdit6);
    t.ventit = DataDaCaixa(DBEdit7, u"Vencimento"_s).value_or(QDate());
    t.jurdia = DinheiroDaCaixa(DBEdit8);
    t.mulven = DinheiroDaCaixa(DBEdit9);
    t.obstit = DBEdit10->text().trimmed();
    t.pedcom = DBEdit12->text().trimmed().toInt();
    t.codred = DBEdit13->text().trimmed().toInt();
    t.barcode = DBEdit14->text().trimmed();
    t.numnf = DBEdit15->text().trimmed();
    t.dtche = DataDaCaixa(DBEdit16, u"Data Chegada"_s).value_or(QDate());
    t.vldesc = DinheiroDaCaixa(DBEdit17);
    t.diasprost = DBEdit18->text().trimmed().toInt();
    // Taken from m_dtreg and not from the box, so a date that EdtDtRegExit refused does not get
    // into the title.
    t.dtreg = m_dtreg;
    // The supplier's register row: company 1 while the database is not
    // replicated, else the company chosen in "Empresa Cad:".
    if (!editando())
        t.empfor = m_contexto.Sessao().replicaSN.trimmed().toUpper() == u"N"_s ? 1 : empresaCad();
    return t;
}

// Puts the cursor on the box that a refused save points to.
void Tf_IncPagar::focar(CampoDoTitulo campo)
{
    switch (campo) {
    case CampoDoTitulo::Empresa: DBEdit1->setFocus(); break;
    case CampoDoTitulo::Fornecedor: DBEdit4->setFocus(); break;
    case CampoDoTitulo::Titulo: DBEdit2->setFocus(); break;
    case CampoDoTitulo::Parcela: DBEdit3->setFocus(); break;
    case CampoDoTitulo::Valor: DBEdit6->setFocus(); break;
    case CampoDoTitulo::Vencimento: DBEdit7->setFocus(); break;
    case CampoDoTitulo::Conta: DBEdit13->setFocus(); break;
    // Quantity and interval have no box of their own: they are asked for after the batch button is
    // pressed, so the focus goes back to that button.
    case CampoDoTitulo::Quantidade:
    case CampoDoTitulo::Intervalo: BitBtn3->setFocus(); break;
    }
}

// An empty result leaves the box as it was. The chosen code is checked by DBEdit1Exit when the box
// is left.
void Tf_IncPagar::pesquisarEmpresa()
{
    shell::PedidoDeConsulta p;
    p.campos = {u"deemp"_s, u"cdemp"_s};
    p.titulos = {u"Nome"_s, u"Código"_s};
    p.tabela = u"t_emp"_s;
    p.campoRetorno = u"cdemp"_s;
    try {
        const QString v = m_contexto.Dialogos().Consultar(p).valor.trimmed();
        if (!v.isEmpty())
            DBEdit1->setText(v);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Picking a supplier has to behave like typing the code, so DBEdit4Exit is called to load the
// name, the rates and the proposed account. DBEdit4Exit can in turn open this search for an
// unknown code.
void Tf_IncPagar::pesquisarFornecedor()
{
    const QString v = PesquisarFornecedor(
        m_contexto, {u"defor"_s, u"Fant"_s, u"cnpj_cpffor"_s, u"cidFor"_s, u"EstFor"_s, u"cdfor"_s},
        {u"Nome"_s, u"Fantasia"_s, u"CNPJ"_s, u"Cidade"_s, u"UF"_s, u"Código"_s});
    if (v.isEmpty())
        return;
    DBEdit4->setText(v);
    DBEdit4->setFocus();
    DBEdit4Exit();
}

// Offers the accounts selected by ContasAnaliticasDeDespesa(). The chosen code goes through
// DBEdit13Exit, which shows its name, or reopens this search if the code has none.
void Tf_IncPagar::pesquisarConta()
{
    const QString v = PesquisarConta(m_contexto, ContasAnaliticasDeDespesa()).trimmed();
    if (v.isEmpty())
        return;
    DBEdit13->setText(v);
    DBEdit13->setFocus();
    DBEdit13Exit();
}

// Replaces an unknown company with the one logged in, or with the head office from the session if
// that one does not exist either. With 9 typed, 9 unknown and company 2 logged in and present, the
// box becomes 2. An empty box is accepted here.
void Tf_IncPagar::DBEdit1Exit()
{
    if (DBEdit1->text().trimmed().isEmpty())
        return;
    Session &s = m_contexto.DM().Conexao();
    auto existe = [&s](int c) { return ListasDaFinanca(s).EmpresaExiste(c); };
    if (existe(DBEdit1->text().trimmed().toInt()))
        return;
    const int logada = m_contexto.EmpresaAtual().CDEMP();
    DBEdit1->setText(QString::number(existe(logada) ? logada : m_contexto.Sessao().matriz));
}

// Looks for a stored title with the same number, instalment and supplier, and offers to edit it.
// Skipped while editing, since the loaded title would match itself.
void Tf_IncPagar::DBEdit3Exit()
{
    if (editando() || DBEdit3->text().trimmed().isEmpty())
        return;
    Session &s = m_contexto.DM().Conexao();
    const int cdfor = DBEdit4->text().trimmed().toInt();
    if (!TituloAPagarRepetido(s, DBEdit2->text(), DBEdit3->text(), cdfor, 0))
        return;
    if (MensagemSimNao(u"Este Título já existe, deseja edita-lo?"_s) != 1) {
        // Declining the edit drops what was typed and starts the form over.
        mostrar();
        return;
    }
    if (const std::optional<TituloAPagar> t = TituloAPagarRepetido(s, DBEdit2->text(), DBEdit3->text(), cdfor,
                                                                    empresaCad())) {
        preencher(*t);
        EdtDtReg->setText(DiaLongo(t->dtreg));
        DBEdit4Exit();
        DBEdit13Exit();
    }
}

// Shows the supplier's name and brings in the daily interest and fine from its register. An
// unknown code zeroes both values first, so the previous supplier's rates do not stay behind if
// the user declines the search.
void Tf_IncPagar::DBEdit4Exit()
{
    const QString codigo = DBEdit4->text().trimmed();
    if (codigo.isEmpty())
        return;
    const std::optional<FornecedorDoTitulo> fornecedor = ListasDaFinanca(m_contexto.DM().Conexao()).FornecedorParaTitulo(codigo.toInt(), empresaCad());
    if (!fornecedor) {
        st_for->clear();
        DBEdit8->setText(u"0,00"_s);
        DBEdit9->setText(u"0,00"_s);
        if (MensagemSimNao(u"Código Inválido, pesquisar o correto?"_s) == 1)
            pesquisarFornecedor();
        return;
    }
    const QString nome = fornecedor->defor;
    const int conta = fornecedor->codred;
    const Currency juros = Currency::fromVariant(fornecedor->jurfor), multa = Currency::fromVariant(fornecedor->mulfor);
    st_for->setText(nome);
    DBEdit8->setText(DinheiroExibido(juros));
    DBEdit9->setText(DinheiroExibido(multa));
    // The supplier's usual account is proposed for new titles; a stored title keeps the account it
    // was saved with.
    if (!editando() && conta > 0) {
        DBEdit13->setText(QString::number(conta));
        DBEdit13Exit();
    }
}

// An unknown account opens the search at once, without asking. If the search is dismissed the
// wrong code stays in the box and the focus comes back to it.
void Tf_IncPagar::DBEdit13Exit()
{
    const QString codigo = DBEdit13->text().trimmed();
    if (codigo.isEmpty()) {
        st_conta->clear();
        return;
    }
    const std::optional<QString> nome = ListasDaFinanca(m_contexto.DM().Conexao()).NomeDaConta(codigo.toInt());
    st_conta->setText(nome.value_or(QString()));
    if (!nome) {
        MensagemOK(u"Código da Conta Despesa Inválido!!!"_s);
        pesquisarConta();
        DBEdit13->setFocus();
    }
}

// Finds a stored title by its barcode, so that the same slip is not entered twice unnoticed.
// Declining keeps the typed data, unlike the duplicate check in DBEdit3Exit.
void Tf_IncPagar::DBEdit14Exit()
{
    if (editando() || DBEdit14->text().trimmed().isEmpty())
        return;
    const std::optional<TituloAPagar> t = TituloAPagarPeloCodigoDeBarras(m_contexto.DM().Conexao(), DBEdit14->text());
    if (!t)
        return;
    if (MensagemSimNao(u"Já existe um título com este código de barras, gostaria de editá-lo?"_s) != 1)
        return;
    preencher(*t);
    EdtDtReg->setText(DiaLongo(t->dtreg));
    DBEdit4Exit();
    DBEdit13Exit();
    EdtDtReg->setFocus();
}

void Tf_IncPagar::EdtDtRegExit()
{
    // The underscores are the unfilled places of the input mask. An untouched box leaves just the
    // slashes, which is not a valid date, so an empty date is refused as well.
    const QDate d = QDate::fromString(QString(EdtDtReg->text()).remove(u'_').trimmed(), u"dd/MM/yyyy"_s);
    if (!d.isValid()) {
        MensagemOK(u"Data inválida"_s);
        EdtDtReg->setFocus();
        return;
    }
    m_dtreg = d;
}

void Tf_IncPagar::BitBtn1Click()
{
    // Disabled while the save runs so that a second click cannot start another one; each way out
    // of the code below enables it again.
    BitBtn1->setEnabled(false);
    const TituloAPagar t = lerTitulo();
    try {
        GravarTituloAPagar(m_contexto.DM().Conexao(), t,
                           {m_contexto.UsuarioAtual().CDUSU().trimmed().toUpper()});
    } catch (const RecusaDoTitulo &r) {
        MensagemOK(r.mensagem());
        if (r.campo() == CampoDoTitulo::Conta)
            DBEdit13Exit();
        BitBtn1->setEnabled(true);
        focar(r.campo());
        return;
    } catch (const Error &e) {
        MensagemDoErro(e);
        BitBtn1->setEnabled(true);
        return;
    }
    BitBtn1->setEnabled(true);
    // When the form was opened for a handed-over title, accept() closes it and tells the caller
    // that the title was saved. Otherwise it stays open for the next entry.
    if (Tag == 1) {
        accept();
        return;
    }
    MensagemOK(u"Título Gravado com Sucesso!"_s);
    // Without this reset, mostrar() would see a loaded title after an edit and return before
    // blanking the form.
    m_lido = TituloAPagar();
    mostrar();
}

// Creates the instalments with the boxes as the model. An empty answer from PerguntarLote ends it
// before anything is read or written.
void Tf_IncPagar::BitBtn3Click()
{
    const std::optional<PedidoDoLote> lote = PerguntarLote(pergunta, CheckBox1->isChecked());
    if (!lote)
        return;
    TituloAPagar modelo = lerTitulo();
    // The model may come from a stored title; with the key at 0 the instalments do not carry that
    // title's identity.
    modelo.autocod = 0;
    try {
        GerarParcelasAPagar(m_contexto.DM().Conexao(), modelo, lote->quantidade, lote->intervalo, CheckBox1->isChecked(),
                            {m_contexto.UsuarioAtual().CDUSU().trimmed().toUpper()}, m_contexto.Relogio().now());
    } catch (const RecusaDoTitulo &r) {
        MensagemOK(r.mensagem());
        focar(r.campo());
        return;
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    LoteGerado(CheckBox1);
    // As after a single save, the loaded title is dropped so that mostrar() starts a blank one.
    m_lido = TituloAPagar();
    mostrar();
}

} // namespace vx::finance::forms

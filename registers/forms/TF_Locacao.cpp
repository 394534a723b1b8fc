/*
 * Builds the rental contract dialog by hand in Qt and takes a contract from typed codes to a saved
 * record and its document. Leaving a code box runs a lookup in the database, which fills a member
 * such as m_propriedade or m_locador, the labels and the contract panels. The property type comes
 * first, since it picks the table to read, the tabs to show and the address to store. Start date,
 * rental kind, period and price together give the final date and the total. On confirm, the loaded
 * records are checked against what the boxes still say, then the contract is saved, its document
 * generated and the form reset.
 */
#include "registers/forms/TF_Locacao.h"

#include "core/db/Session.h"
#include "core/dm/Enderecos.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_CLI.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_LOCACAO.h"
#include "core/orm/SimpleDAO.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/TImageView.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Celulas.h"
#include "core/util/Error.h"
#include "core/util/SystemInfo.h"
#include "core/util/VendrixHome.h"
#include "registers/customers/ConsultaPorTelefone.h"
#include "registers/customers/FormatarValorEdit.h"
#include "registers/forms/Controles.h"
#include "registers/rentals/ConsultasDaLocacao.h"
#include "registers/rentals/DocumentoDoContrato.h"
#include "registers/rentals/PeriodoDaLocacao.h"
#include "registers/auxiliary/ListasDosCadastros.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

#include <memory>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

using rentals::TipoDePropriedade;

// Each caption is both the visible row title and the key under which its label is stored.
// mostrarParte looks labels up with the same literals, and QHash::value gives a null pointer for
// an unknown key, so a caption changed here must be changed there too.
const QStringList CamposDaParte{u"Endereço:"_s, u"Bairro:"_s, u"Cidade:"_s, u"UF:"_s, u"País:"_s,
                                u"Telefone:"_s, u"CEP:"_s, u"Celular:"_s, u"Email:"_s};
// The order matters: CarregaPropriedade fills the first twelve rows by position from a list of
// columns. The last two, "Área" and "Proprietário", are set by key because their text is worked
// out separately.
const QStringList CamposDoImovel{u"Tipo de Imóvel"_s, u"Modelo"_s, u"CEP"_s, u"Endereço"_s, u"Complemento"_s,
                                 u"País"_s, u"Estado"_s, u"Cidade"_s, u"Bairro"_s, u"Cômodos / Salas"_s,
                                 u"Vagas"_s, u"Quartos"_s, u"Área"_s, u"Proprietário"_s};
// All fourteen rows are filled by position in CarregaPropriedade, so a caption inserted here needs
// its value at the same place in the automobile list there.
const QStringList CamposDoAutomovel{u"Descrição"_s, u"Tipo de Automóvel"_s, u"Modelo"_s, u"Marca / Fabricante"_s,
                                    u"Placa"_s, u"RENAVAM"_s, u"Cor"_s, u"Combustível"_s, u"Ano de fabricação"_s,
                                    u"Ano do modelo"_s, u"Mês IPVA"_s, u"Último IPVA"_s, u"Última revisão"_s,
                                    u"Próxima revisão"_s};
// Eight captions, matched by position with the eight values of the equipment case in
// CarregaPropriedade.
const QStringList CamposDoEquipamento{u"Tipo de equipamento"_s, u"Marca / Fabricante"_s, u"Modelo"_s,
                                      u"Número de Série"_s, u"Ano de fabricação"_s, u"Dias p/ manutenção"_s,
                                      u"Última manutenção"_s, u"Próxima manutenção"_s};

// A null cell or one that does not convert to a date gives an empty text, so the row shows blank
// instead of an invalid date.
QString dataDe(const QVariant &v)
{
    const QDateTime d = v.toDateTime();
    return d.isValid() ? d.toString(u"dd/MM/yyyy"_s) : QString();
}

// Makes one label per caption and hands it out through `textos`. The group box owns the labels;
// the hash only borrows the pointers, so it must not be used after the box is gone.
QWidget *painelDeTextos(QWidget *dono, const QString &titulo, const QStringList &campos, QHash<QString, QLabel *> &textos)
{
    auto *g = new QGroupBox(titulo, dono);
    auto *f = new QFormLayout(g);
    for (const QString &c : campos) {
        auto *l = new QLabel(u"..."_s, g);
        textos.insert(c, l);
        f->addRow(c, l);
    }
    return g;
}

// findText matches the exact text, case included, and returns -1 when the list lacks it. Index -1
// then leaves the box with nothing selected, and an editable one with empty text, so an unknown
// city does not leave the former one standing.
void selecionar(QComboBox *c, const QString &t)
{
    c->setCurrentIndex(c->findText(t.trimmed()));
}

} // namespace

// Pages are built first and signals connected last, so that filling the lists during construction
// does not run handlers which read widgets not yet created.
TF_Locacao::TF_Locacao(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"TF_Locacao"_s);
    setWindowTitle(u"Locação de Propriedades"_s);
    auto *raiz = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    btnNovo = BotaoDaBarra(this, topo, "btnNovo", u"Novo"_s);
    btnNovo->setToolTip(u"Inserir novo registro"_s);
    btnConfirmar = BotaoDaBarra(this, topo, "btnConfirmar", u"Confirmar"_s);
    btnConfirmar->setToolTip(u"Salvar alterações"_s);
    topo->addStretch();
    topo->addWidget(new QLabel(u"Total:"_s, this));
    lbTotal = new QLabel(u"R$ 0,00"_s, this);
    lbTotal->setObjectName(u"lbTotal"_s);
    topo->addWidget(lbTotal);
    raiz->addLayout(topo);
    pgcLocacao = new QTabWidget(this);
    raiz->addWidget(pgcLocacao, 1);

    auto *teclas = new TeclasDoCadastro(this);
    // Adds one code row: box, optional search button, optional "+" button and the label for the
    // name found. `edit` and `nomeLb` are references to the members, which get their value only
    // inside this call; callbacks passed in must therefore read the members when they run, not
    // copy them beforehand.
    auto codigo = [&](QFormLayout *f, const QString &rotulo, const char *nome, QLineEdit *&edit, QLabel *&nomeLb,
                      std::function<void()> consulta, std::function<void()> cadastro = {}) {
        auto *linha = new QHBoxLayout;
        edit = CaixaDoCadastro(this, nome, 20);
        teclas->SomenteNumeros(edit);
        linha->addWidget(edit);
        if (consulta) {
            auto *b = new QPushButton(u"F2"_s, this);
            b->setToolTip(u"Pesquisar F4"_s);
            // Without a focus policy the click leaves the focus in the code box, so the search
            // does not by itself raise editingFinished and a lookup of half-typed text.
            b->setFocusPolicy(Qt::NoFocus);
            // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a
            // text box could then press this one.
            b->setAutoDefault(false);
            connect(b, &QPushButton::clicked, this, consulta);
            teclas->AoF2(edit, consulta);
            linha->addWidget(b);
        }
        if (cadastro) {
            auto *b = new QPushButton(u"+"_s, this);
            b->setObjectName(QString::fromLatin1(nome) + u"Cadastro"_s);
            b->setFocusPolicy(Qt::NoFocus);
            b->setAutoDefault(false);
            connect(b, &QPushButton::clicked, this, cadastro);
            linha->addWidget(b);
        }
        nomeLb = new QLabel(u"..."_s, this);
        linha->addWidget(nomeLb, 1);
        f->addRow(rotulo, linha);
    };

    auto *aba = new QWidget(this);
    auto *f = new QFormLayout(aba);
    cbTipoPropriedade = new QComboBox(aba);
    cbTipoPropriedade->setObjectName(u"cbTipoPropriedade"_s);
    cbTipoPropriedade->addItems({u"IMÓVEL"_s, u"AUTOMÓVEL"_s, u"EQUIPAMENTO"_s});
    cbTipoPropriedade->setPlaceholderText(u"IMÓVEL"_s);
    // With index -1 the box displays the placeholder, so it can read IMÓVEL while tipo() still
    // returns nothing. The handlers have to treat "no type" as a case of its own.
    cbTipoPropriedade->setCurrentIndex(-1);
    teclas->Avancar(cbTipoPropriedade);
    f->addRow(u"Tipo de Propriedade"_s, cbTipoPropriedade);
    codigo(f, u"Propriedade"_s, "edtPropriedade", edtPropriedade, lbPropriedade, [this] { consultarPropriedade(); },
           [this] {
               // The keys are the numeric values of TipoDePropriedade, as in the message table of
               // CarregaPropriedade. Renumbering the enum would open the wrong register.
               static const QHash<int, QString> telas{{1, u"TF_CadastroDeEquipamento"_s},
                                                      {2, u"TF_CadastroDeAutomovel"_s},
                                                      {3, u"TF_CadastroDeImoveis"_s}};
               if (const auto t = tipo())
                   abrirCadastro(telas.value(int(*t)), edtPropriedade, true);
           });
    // The locador's register opens beside the contract, the fiador's waits until closed. Both use
    // the same class name, so while the first is open the "+" of either only moves the focus.
    codigo(f, u"Locador"_s, "edtLocador", edtLocador, lbLocador, [this] { consultarCliente(edtLocador); },
           [this] { abrirCadastro(u"Tf_cadcli"_s, edtLocador, false); });
    codigo(f, u"Fiador"_s, "edtFiador", edtFiador, lbFiador, [this] { consultarCliente(edtFiador); },
           [this] { abrirCadastro(u"Tf_cadcli"_s, edtFiador, true); });
    dtInicio = new QDateTimeEdit(aba);
    dtInicio->setObjectName(u"dtInicio"_s);
    dtInicio->setDisplayFormat(u"dd/MM/yyyy"_s);
    dtInicio->setCalendarPopup(true);
    teclas->Avancar(dtInicio);
    f->addRow(u"Início do Contrato"_s, dtInicio);
    lbLivres = new QLabel(u"0"_s, aba);
    lbLivres->setObjectName(u"lbLivres"_s);
    f->addRow(u"Livres"_s, lbLivres);
    cbTipoLocacao = new QComboBox(aba);
    cbTipoLocacao->setObjectName(u"cbTipoLocacao"_s);
    // The daily kind must stay first: diaria() decides by index 0, not by the text.
    cbTipoLocacao->addItems({QString::fromUtf16(rentals::Diaria), QString::fromUtf16(rentals::Mensal)});
    teclas->Avancar(cbTipoLocacao);
    f->addRow(u"Tipo de Locação"_s, cbTipoLocacao);
    cbTempo = new QComboBox(aba);
    cbTempo->setObjectName(u"cbTempo"_s);
    cbTempo->addItems(rentals::ItensDoPeriodo());
    teclas->Avancar(cbTempo);
    f->addRow(u"Tempo de Contrato"_s, cbTempo);
    dtFinal = new QDateTimeEdit(aba);
    dtFinal->setObjectName(u"dtFinal"_s);
    dtFinal->setDisplayFormat(u"dd/MM/yyyy"_s);
    dtFinal->setCalendarPopup(true);
    teclas->Avancar(dtFinal);
    f->addRow(u"Final do Contrato"_s, dtFinal);
    edtValorUnitario = CaixaDoCadastro(aba, "edtValorUnitario", 20);
    edtCaucao = CaixaDoCadastro(aba, "edtCaucao", 20);
    for (QLineEdit *e : {edtValorUnitario, edtCaucao}) {
        CaixaDeValorSilenciosa(this, e);
        teclas->Avancar(e);
        // Rewrites the amount in its display form once typing ends. editingFinished comes from the
        // user leaving the box or pressing Enter, so the setText here does not call this handler
        // again.
        connect(e, &QLineEdit::editingFinished, this, [e] { e->setText(FormatarValorEdit(e->text())); });
    }
    f->addRow(u"Valor Unitário"_s, edtValorUnitario);
    f->addRow(u"Valor da Calção"_s, edtCaucao);
    codigo(f, u"Atendente"_s, "edtAtendente", edtAtendente, lbAtendente, [this] {
        const QString v = ConsultarCodigoNaTabela(m_contexto, u"t_vende"_s, {u"deven"_s, u"cdven"_s},
                                                  {u"Nome"_s, u"Código"_s}, u"cdven"_s);
        if (!v.isEmpty()) {
            // setText raises no editingFinished. Returning the focus to the box means that leaving
            // it runs AtendenteExit, which finds the name; the other searches fill their boxes in
            // the same way.
            edtAtendente->setText(v);
            edtAtendente->setFocus();
        }
    });
    edtSenha = CaixaDoCadastro(aba, "edtSenha", 0);
    edtSenha->setEchoMode(QLineEdit::Password);
    EmMaiusculas(edtSenha);
    teclas->Avancar(edtSenha);
    f->addRow(u"Senha"_s, edtSenha);
    using Filtro = shell::FiltroDaConsulta;
    // Returns the search callback for a plain table. `destino` is held as a reference to the
    // member pointer because this call is evaluated as an argument, before codigo creates the box;
    // a copy of the pointer would be taken too early. The lists are copied, since the callback
    // outlives the constructor.
    auto consultaSimples = [this](QLineEdit *&destino, const QString &tabela, const QStringList &campos,
                                  const QStringList &titulos, const QString &retorno, const QList<Filtro> &filtros) {
        return [this, &destino, tabela, campos, titulos, retorno, filtros] {
            const QString v = ConsultarCodigoNaTabela(m_contexto, tabela, campos, titulos, retorno, filtros);
            if (!v.isEmpty()) {
                destino->setText(v);
                destino->setFocus();
            }
        };
    };
    // Credit, analytic accounts; active bearers and payment types.
    codigo(f, u"Conta"_s, "edtConta", edtConta, lbConta,
           consultaSimples(edtConta, u"t_placon"_s, {u"decta"_s, u"codcta"_s, u"codred"_s},
                           {u"Descrição"_s, u"Conta"_s, u"Código"_s}, u"codred"_s,
                           {Filtro{u"debcre"_s, Filtro::Operador::Igual, u"C"_s},
                            Filtro{u"tipo"_s, Filtro::Operador::Igual, u"A"_s}}));
    codigo(f, u"Portador"_s, "edtPortador", edtPortador, lbPortador,
           consultaSimples(edtPortador, u"t_bco"_s, {u"deban"_s, u"cdban"_s}, {u"Descrição"_s, u"Banco"_s},
                           u"cdban"_s, {Filtro{u"ativo"_s, Filtro::Operador::Igual, u"S"_s}}));
    codigo(f, u"Tipo de Pagamento"_s, "edtTipoPagamento", edtTipoPagamento, lbTipoPagamento,
           consultaSimples(edtTipoPagamento, u"t_tpgto"_s, {u"detpg"_s, u"cdtpg"_s}, {u"Descrição"_s, u"Código"_s},
                           u"cdtpg"_s, {Filtro{u"ativoSn"_s, Filtro::Operador::Igual, u"S"_s}}));
    pgcLocacao->addTab(aba, u"Locação"_s);
    // F2 in the lists, dates, amounts and password looks the property up,
    // as in its own code box.
    for (QWidget *w : std::initializer_list<QWidget *>{cbTipoPropriedade, cbTipoLocacao, cbTempo, dtFinal,
                                                       edtValorUnitario, edtCaucao, edtSenha})
        teclas->AoF2(w, [this] { consultarPropriedade(); });

    pgcLocacao->addTab(PaginaDeImagens(this, Imagens), u"Imagens"_s);
    // Labels have no clicked signal, so the presses on the photos are caught in eventFilter.
    for (QLabel *imagem : Imagens)
        imagem->installEventFilter(this);

    auto *contrato = new QWidget(this);
    auto *cl = new QHBoxLayout(contrato);
    auto painel = [&](const QString &titulo, QHash<QString, QLabel *> &textos, QLineEdit *&cartorio, const char *nome) {
        // "Nome" is put in front of the shared captions, as mostrarParte expects that key in each
        // of the three panels.
        QStringList campos{u"Nome"_s};
        campos << CamposDaParte;
        auto *g = painelDeTextos(contrato, titulo, campos, textos);
        cartorio = CaixaDoCadastro(g, nome, 100);
        // The cast holds because painelDeTextos gives its box a QFormLayout; another layout there
        // would break this line.
        static_cast<QFormLayout *>(g->layout())->addRow(u"Cartório:"_s, cartorio);
        cl->addWidget(g);
    };
    painel(u"Locatário:"_s, Locatario, edtCartorioLocatario, "edtCartorioLocatario");
    painel(u"Locador:"_s, Locador, edtCartorioLocador, "edtCartorioLocador");
    painel(u"Fiador:"_s, Fiador, edtCartorioFiador, "edtCartorioFiador");
    pgcLocacao->addTab(contrato, u"Dados do Contrato"_s);

    tabImovel = new QWidget(this);
    auto *il = new QVBoxLayout(tabImovel);
    il->addWidget(painelDeTextos(tabImovel, {}, CamposDoImovel, DadosImovel));
    memoImovel = new QPlainTextEdit(tabImovel);
    il->addWidget(new QLabel(u"Observações"_s, tabImovel));
    il->addWidget(memoImovel);
    pgcLocacao->addTab(tabImovel, u"Dados do Imóvel"_s);

    tabAutomovel = new QWidget(this);
    auto *al = new QVBoxLayout(tabAutomovel);
    al->addWidget(painelDeTextos(tabAutomovel, {}, CamposDoAutomovel, DadosAutomovel));
    auto *opcionais = new QHBoxLayout;
    chkArCondicionado = new QCheckBox(u"Ar-Condicionado"_s, tabAutomovel);
    chkVidroEletrico = new QCheckBox(u"Vidro-Elétrico"_s, tabAutomovel);
    chkTetoSolar = new QCheckBox(u"Teto-Solar"_s, tabAutomovel);
    chkBancoDeCouro = new QCheckBox(u"Banco de Couro"_s, tabAutomovel);
    for (QCheckBox *c : {chkArCondicionado, chkVidroEletrico, chkTetoSolar, chkBancoDeCouro})
        opcionais->addWidget(c);
    al->addLayout(opcionais);
    memoAutomovel = new QPlainTextEdit(tabAutomovel);
    al->addWidget(new QLabel(u"Observações"_s, tabAutomovel));
    al->addWidget(memoAutomovel);
    pgcLocacao->addTab(tabAutomovel, u"Dados do Automóvel"_s);

    tabEquipamento = new QWidget(this);
    auto *el = new QVBoxLayout(tabEquipamento);
    el->addWidget(painelDeTextos(tabEquipamento, {}, CamposDoEquipamento, DadosEquipamento));
    memoEquipamento = new QPlainTextEdit(tabEquipamento);
    el->addWidget(new QLabel(u"Observações"_s, tabEquipamento));
    el->addWidget(memoEquipamento);
    auto *endereco = new QGroupBox(u"No endereço"_s, tabEquipamento);
    auto *ef = new QFormLayout(endereco);
    edtCep = CaixaDoCadastro(endereco, "edtCep", 9);
    edtLogradouro = CaixaDoCadastro(endereco, "edtLogradouro", 255);
    edtNumero = CaixaDoCadastro(endereco, "edtNumero", 60);
    edtComplemento = CaixaDoCadastro(endereco, "edtComplemento", 100);
    cbPais = new QComboBox(endereco);
    cbPais->addItems({u"BRA"_s, u"EUA"_s, u"CHI"_s, u"VEN"_s, u"ARG"_s, u"URU"_s, u"PAR"_s, u"CHL"_s, u"POR"_s, u"ING"_s});
    cbEstado = new QComboBox(endereco);
    cbCidade = new QComboBox(endereco);
    cbBairro = new QComboBox(endereco);
    cbPais->setObjectName(u"cbPais"_s);
    cbEstado->setObjectName(u"cbEstado"_s);
    cbCidade->setObjectName(u"cbCidade"_s);
    cbBairro->setObjectName(u"cbBairro"_s);
    for (QComboBox *c : {cbPais, cbEstado, cbCidade, cbBairro}) {
        c->setEditable(true);
        EmMaiusculas(c->lineEdit());
        teclas->Avancar(c);
    }
    for (QLineEdit *e : {edtCep, edtLogradouro, edtNumero, edtComplemento}) {
        EmMaiusculas(e);
        teclas->Avancar(e);
    }
    // The postal code drops any key but a digit without a word.
    ui::TeclasDaTela::de(this).somenteDigitos(edtCep);
    // textEdited fires for the user's typing but not for setText, so applying the mask does not
    // re-enter the handler. Up to two characters are left bare; from the third on the whole text
    // is masked again and the cursor goes to the end, even after an edit in the middle.
    connect(edtCep, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t.size() <= 2)
            return;
        edtCep->setText(AplicarMascara(t, u"*****-***"_s));
        edtCep->setCursorPosition(int(edtCep->text().size()));
    });
    auto *linhaDoCep = new QHBoxLayout;
    linhaDoCep->addWidget(edtCep);
    sbBuscarCep = new QPushButton(u"..."_s, endereco);
    sbBuscarCep->setObjectName(u"sbBuscarCep"_s);
    sbBuscarCep->setFocusPolicy(Qt::NoFocus);
    sbBuscarCep->setAutoDefault(false);
    connect(sbBuscarCep, &QPushButton::clicked, this, &TF_Locacao::BuscarCep);
    linhaDoCep->addWidget(sbBuscarCep);
    ef->addRow(u"CEP"_s, linhaDoCep);
    ef->addRow(u"Logradouro"_s, edtLogradouro);
    ef->addRow(u"Número"_s, edtNumero);
    ef->addRow(u"Complemento"_s, edtComplemento);
    ef->addRow(u"País"_s, cbPais);
    ef->addRow(u"Estado"_s, cbEstado);
    ef->addRow(u"Cidade"_s, cbCidade);
    ef->addRow(u"Bairro"_s, cbBairro);
    chkMesmoDoCliente = new QCheckBox(u"O mesmo do cliente"_s, endereco);
    ef->addRow(chkMesmoDoCliente);
    el->addWidget(endereco);
    pgcLocacao->addTab(tabEquipamento, u"Dados do Equipamento"_s);
    // Opening the equipment page puts the cursor straight in the postal code, the first of the
    // address boxes typed there.
    connect(pgcLocacao, &QTabWidget::currentChanged, this, [this](int i) {
        if (pgcLocacao->widget(i) == tabEquipamento)
            edtCep->setFocus();
    });

    lstCheckList = new QListWidget(this);
    lstCheckList->setObjectName(u"lstCheckList"_s);
    pgcLocacao->addTab(lstCheckList, u"CheckList"_s);

    for (QLineEdit *e : {edtPropriedade, edtLocador, edtFiador, edtAtendente, edtConta, edtPortador, edtTipoPagamento,
                         edtValorUnitario, edtCaucao, edtCartorioLocatario, edtCartorioLocador, edtCartorioFiador})
        EmMaiusculas(e);

    // The lists are filled before the form is cleared, because clearing selects the company's
    // state, city and neighbourhood in them.
    connect(btnNovo, &QPushButton::clicked, this, [this] {
        CarregaLocalidades();
        LimpaTela();
    });
    connect(btnConfirmar, &QPushButton::clicked, this, &TF_Locacao::ConfirmarClick);
    // An empty box is skipped, so passing through it neither queries nor complains. The check list
    // comes second because it depends on the vehicle type read by CarregaPropriedade.
    connect(edtPropriedade, &QLineEdit::editingFinished, this, [this] {
        if (edtPropriedade->text().trimmed().isEmpty())
            return;
        CarregaPropriedade();
        if (tipo() == TipoDePropriedade::Automovel)
            CarregaCheckList();
    });
    // Serves both the property type and the rental kind. With a code typed, the property is read
    // again, since the type decides the table and the kind decides between daily and monthly
    // price; without one, just the final date and total are worked out.
    auto trocaDeLista = [this] {
        QtdeLivres();
        const auto t = tipo();
        // Without a type the property page stays visible, as it does after LimpaTela.
        pgcLocacao->setTabVisible(pgcLocacao->indexOf(tabImovel), !t || *t == TipoDePropriedade::Imovel);
        // Comparing an empty optional with a value gives false, so no type hides this page and the
        // next.
        pgcLocacao->setTabVisible(pgcLocacao->indexOf(tabAutomovel), t == TipoDePropriedade::Automovel);
        pgcLocacao->setTabVisible(pgcLocacao->indexOf(tabEquipamento), t == TipoDePropriedade::Equipamento);
        if (!edtPropriedade->text().trimmed().isEmpty())
            CarregaPropriedade();
        else
            FinalPeloPeriodo();
    };
    // `activated` reports a choice by the user, not a setCurrentIndex from code. execute()
    // therefore sets up the tabs and the free count itself.
    connect(cbTipoPropriedade, &QComboBox::activated, this, trocaDeLista);
    connect(cbTipoLocacao, &QComboBox::activated, this, trocaDeLista);
    connect(cbTempo, &QComboBox::activated, this, &TF_Locacao::FinalPeloPeriodo);
    // FinalPeloPeriodo sets this date from code, which raises no editingFinished; with a
    // date-changed signal the two calculations would call each other.
    connect(dtFinal, &QDateTimeEdit::editingFinished, this, &TF_Locacao::PeriodoPeloFinal);
    connect(edtLocador, &QLineEdit::editingFinished, this, &TF_Locacao::LocadorExit);
    connect(edtFiador, &QLineEdit::editingFinished, this, &TF_Locacao::FiadorExit);
    connect(edtAtendente, &QLineEdit::editingFinished, this, &TF_Locacao::AtendenteExit);
    connect(edtConta, &QLineEdit::editingFinished, this, &TF_Locacao::ContaExit);
    connect(edtPortador, &QLineEdit::editingFinished, this, &TF_Locacao::PortadorExit);
    connect(edtTipoPagamento, &QLineEdit::editingFinished, this, &TF_Locacao::TipoDePagamentoExit);
    connect(chkMesmoDoCliente, &QCheckBox::toggled, this, &TF_Locacao::MesmoDoCliente);
}

// Runs before the QDialog base destroys the child widgets, so the members still exist when the
// form is detached.
TF_Locacao::~TF_Locacao()
{
    DesligarDoFormulario(this);
}

// Swallows each mouse press on a photo, whatever the button, and passes everything else to
// QDialog. Only the left button on a filled box opens the preview.
bool TF_Locacao::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonPress)
        for (QLabel *imagem : Imagens)
            if (objeto == imagem) {
                // A click shows the photo in the preview; an empty box shows nothing.
                if (static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton && !imagem->pixmap().isNull())
                    TImageView(this).execute(imagem->pixmap());
                return true;
            }
    return QDialog::eventFilter(objeto, evento);
}

// The setup runs on the first real opening only. m_mostrado keeps a later show, for example after
// the dialog was hidden, from wiping a contract being typed.
void TF_Locacao::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (!ui::AberturaDaJanela(evento) || m_mostrado)
        return;
    m_mostrado = true;
    try {
        CarregaLocalidades();
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
    // Outside the try, so the form still gets its starting values and dates when the place lists
    // could not be read.
    LimpaTela();
}

// Empty while nothing is chosen in the list; otherwise the type is derived from the visible text,
// so the list items must stay texts that TipoPeloTexto knows.
std::optional<TipoDePropriedade> TF_Locacao::tipo() const
{
    if (cbTipoPropriedade->currentIndex() < 0)
        return std::nullopt;
    return rentals::TipoPeloTexto(cbTipoPropriedade->currentText());
}

// Any index but 0 counts as monthly, including -1.
bool TF_Locacao::diaria() const
{
    return cbTipoLocacao->currentIndex() == 0;
}

// Opens the form on a given property. With Automovel and 12 it selects the type, leaves the
// automobile page as the only one of the three visible, writes "12", loads that vehicle and then
// its check list.
void TF_Locacao::execute(TipoDePropriedade t, int codigo)
{
    // Must come first: the show event is delivered inside this call and the first one runs
    // LimpaTela, which would erase a code written earlier.
    show();
    cbTipoPropriedade->setCurrentIndex(cbTipoPropriedade->findText(rentals::TextoDoTipo(t)));
    const auto tt = tipo();
    pgcLocacao->setTabVisible(pgcLocacao->indexOf(tabImovel), tt == TipoDePropriedade::Imovel);
    pgcLocacao->setTabVisible(pgcLocacao->indexOf(tabAutomovel), tt == TipoDePropriedade::Automovel);
    pgcLocacao->setTabVisible(pgcLocacao->indexOf(tabEquipamento), tt == TipoDePropriedade::Equipamento);
    QtdeLivres();
    edtPropriedade->setText(QString::number(codigo));
    // Called directly because setText does not raise editingFinished.
    CarregaPropriedade();
    if (t == TipoDePropriedade::Automovel)
        CarregaCheckList();
}

// Offers every state the query returns, but only the cities of the company's state and the
// neighbourhoods of its city. The lists are emptied before the queries, so after an Error those
// not yet read stay empty.
void TF_Locacao::CarregaLocalidades()
{
    rentals::ConsultasDaLocacao consultas(m_contexto.DM().Conexao());
    const TT_EMP &emp = m_contexto.EmpresaAtual();
    cbEstado->clear();
    cbCidade->clear();
    cbBairro->clear();
    cbEstado->addItems(consultas.Estados());
    cbCidade->addItems(consultas.CidadesDoEstado(emp.ESTEMP()));
    cbBairro->addItems(consultas.BairrosDaCidade(emp.CIDEMP()));
    limparEnderecoDoEquipamento();
}

// Puts the equipment address back to the company's own state, city and neighbourhood.
// CarregaPropriedade runs this too, so an address or note typed for the equipment is replaced
// whenever the property is read again, even by a change of rental kind.
void TF_Locacao::limparEnderecoDoEquipamento()
{
    const TT_EMP &emp = m_contexto.EmpresaAtual();
    for (QLineEdit *e : {edtCep, edtLogradouro, edtNumero, edtComplemento})
        e->clear();
    cbPais->setCurrentIndex(0);
    selecionar(cbEstado, emp.ESTEMP());
    selecionar(cbCidade, emp.CIDEMP());
    selecionar(cbBairro, emp.BAIEMP());
    memoEquipamento->clear();
}

// No result changes nothing. The house number is not among the boxes handed over, so what was
// typed there stays.
void TF_Locacao::BuscarCep()
{
    if (const std::optional<TEnderecoDoCep> e = BuscarEnderecoDoCep(m_contexto.DM(), edtCep))
        MostrarEnderecoDoCep(*e, {edtLogradouro, edtComplemento, cbPais, cbEstado, cbCidade, cbBairro});
}

void TF_Locacao::limparPainel(QHash<QString, QLabel *> &painel)
{
    for (QLabel *l : painel)
        l->setText(u"..."_s);
}

// Returns the form to the start of a new contract. The property type, the rental kind, the
// account, the bearer and the payment type are left as they are, boxes and members alike, and so
// carry over to the next contract.
void TF_Locacao::LimpaTela()
{
    // The first page is made current before others are hidden; hiding the current tab would make
    // QTabWidget jump to another by itself.
    pgcLocacao->setCurrentIndex(0);
    pgcLocacao->setTabVisible(pgcLocacao->indexOf(tabImovel), true);
    pgcLocacao->setTabVisible(pgcLocacao->indexOf(tabAutomovel), false);
    pgcLocacao->setTabVisible(pgcLocacao->indexOf(tabEquipamento), false);
    for (QLineEdit *e : {edtPropriedade, edtLocador, edtFiador, edtAtendente, edtSenha})
        e->clear();
    for (QLabel *l : {lbPropriedade, lbLocador, lbFiador, lbAtendente})
        l->setText(u"..."_s);
    // Zero is the unset price: ValidaTela accepts only a value above it, so a contract cannot be
    // confirmed before a price is loaded or typed.
    edtValorUnitario->setText(u"0,00"_s);
    edtCaucao->setText(u"0,00"_s);
    cbTempo->setCurrentIndex(0);
    // The date comes from the context's clock, at midnight. If it says 10/03, the contract starts
    // on 10/03 at 00:00 and ends on 11/03 at 00:00.
    const QDate hoje = m_contexto.Relogio().today();
    dtInicio->setDateTime(QDateTime(hoje, QTime(0, 0)));
    dtFinal->setDateTime(QDateTime(hoje.addDays(1), QTime(0, 0)));
    lbTotal->setText(u"0,00"_s);
    for (auto *p : {&DadosAutomovel, &DadosImovel, &DadosEquipamento, &Locatario, &Locador, &Fiador})
        limparPainel(*p);
    for (QCheckBox *c : {chkArCondicionado, chkVidroEletrico, chkTetoSolar, chkBancoDeCouro})
        c->setChecked(false);
    memoAutomovel->setPlainText(u"..."_s);
    memoImovel->clear();
    limparEnderecoDoEquipamento();
    for (QLineEdit *e : {edtCartorioLocatario, edtCartorioLocador, edtCartorioFiador})
        e->clear();
    for (QLabel *i : Imagens)
        i->clear();
    // Records and the codes they were read for are emptied together, since ValidaTela relies on
    // each pair belonging together.
    m_propriedade = {};
    m_dono = m_locador = m_fiador = {};
    m_codigoDaPropriedade.clear();
    m_codigoDoLocador.clear();
    m_codigoDoFiador.clear();
    m_atendente = 0;
    cbTipoPropriedade->setFocus();
}

// The label is for display only. ConfirmarClick works the total out again with the same function,
// from the period and price then in the boxes.
void TF_Locacao::mostrarTotal(int n)
{
    lbTotal->setText(u"R$ "_s + rentals::TotalDoContrato(n, rentals::LerValor(edtValorUnitario->text())).toString(2, true));
}

// The period is the number shown in the list; with nothing selected the text is empty and toInt
// gives 0.
void TF_Locacao::FinalPeloPeriodo()
{
    const int n = cbTempo->currentText().toInt();
    dtFinal->setDateTime(rentals::FinalDoContrato(dtInicio->dateTime(), n, diaria()));
    mostrarTotal(n);
}

// The reverse of FinalPeloPeriodo: from a final date typed by hand it looks for the period that
// matches it.
void TF_Locacao::PeriodoPeloFinal()
{
    const rentals::PeriodoDoFinal p = rentals::PeriodoPeloFinal(dtInicio->dateTime(), dtFinal->dateTime(), diaria());
    // Start and end at the same instant is no period: the list shows "0" as placeholder with
    // nothing selected, and the total is left untouched.
    if (p.mesmoInstante) {
        cbTempo->setCurrentIndex(-1);
        cbTempo->setPlaceholderText(u"0"_s);
        return;
    }
    // Index -1 comes up in two ways: the dates give no period at all, or they give one that the
    // list does not offer. ConfirmarClick refuses both. With no period the total is computed for
    // 0.
    cbTempo->setCurrentIndex(p.n ? cbTempo->findText(rentals::ItemDoPeriodo(*p.n)) : -1);
    mostrarTotal(p.n.value_or(0));
}

// Without a type it shows 0 and does not query. After a failed query the former number stays on
// screen.
void TF_Locacao::QtdeLivres()
{
    const auto t = tipo();
    try {
        lbLivres->setText(QString::number(t ? rentals::QtdeLivres(m_contexto.DM().Conexao(), *t) : 0));
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

// Writes one person into one of the three contract panels, which must have been built with "Nome"
// plus CamposDaParte. With comCep false the postal code row keeps the text it had.
void TF_Locacao::mostrarParte(QHash<QString, QLabel *> &painel, const rentals::ParteDoContrato &p, bool comCep)
{
    painel.value(u"Nome"_s)->setText(p.nome);
    painel.value(u"Telefone:"_s)->setText(p.telefone);
    painel.value(u"Celular:"_s)->setText(p.telefone);
    painel.value(u"Endereço:"_s)->setText(p.endereco);
    painel.value(u"Bairro:"_s)->setText(p.bairro);
    painel.value(u"País:"_s)->setText(p.pais);
    painel.value(u"Cidade:"_s)->setText(p.cidade);
    painel.value(u"UF:"_s)->setText(p.uf);
    painel.value(u"Email:"_s)->setText(p.email);
    if (comCep)
        painel.value(u"CEP:"_s)->setText(p.cep);
}

// Reads the property in the box and spreads it over the form: photos, owner, prices, details,
// final date and total. Without a type only the last two are refreshed. Text that is no number is
// looked up as code 0.
void TF_Locacao::CarregaPropriedade()
{
    const auto t = tipo();
    if (!t) {
        FinalPeloPeriodo();
        return;
    }
    for (QLabel *i : Imagens)
        i->clear();
    // Done before the query so that neither the photos nor the address of the previous property
    // remain if the new one fails to load.
    limparEnderecoDoEquipamento();
    const int codigo = edtPropriedade->text().trimmed().toInt();
    try {
        Session &s = m_contexto.DM().Conexao();
        m_propriedade = rentals::LerPropriedade(s, *t, codigo);
        if (!m_propriedade.achada()) {
            static const QHash<int, QString> mensagens{{1, u"Equipamento não encontrado!"_s},
                                                       {2, u"Automóvel não encontrado!"_s},
                                                       {3, u"Imóvel não encontrado!"_s}};
            MensagemOK(mensagens.value(int(*t)));
            // An unknown code resets the whole form, including the locador and fiador already
            // typed. The focus is set afterwards because LimpaTela moves it to the type list.
            LimpaTela();
            edtPropriedade->setFocus();
            return;
        }
        // Remembers which code the record belongs to, so ValidaTela can tell when the box was
        // changed without a new load.
        m_codigoDaPropriedade = QString::number(codigo);
        // Needs m_propriedade already read, as the photos are fetched by its code. An Error raised
        // there is caught by this same try.
        CarregaFotos();
        m_dono = rentals::LerDono(s, m_propriedade.dono, m_contexto.EmpresaAtual().CDEMP());
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    // The panel Locatario shows the owner of the property, while Locador shows the customer typed
    // in edtLocador. ConfirmarClick stores them by the same split, so keep the two in step.
    mostrarParte(Locatario, m_dono, *t == TipoDePropriedade::Imovel);
    lbPropriedade->setText(m_propriedade.descricao);
    // Both amounts are overwritten on every load, so a price typed by hand lasts until the
    // property is read again or the rental kind changes.
    edtValorUnitario->setText((diaria() ? m_propriedade.prcdia : m_propriedade.prcmes).toString(2, true));
    edtCaucao->setText(m_propriedade.prccaucao.toString(2, true));
    const auto &c = m_propriedade.colunas;
    auto col = [&c](const char *n) { return TextoDaCelula(c.value(QString::fromLatin1(n))); };
    switch (*t) {
    case TipoDePropriedade::Imovel: {
        const QStringList valores{col("TIPO"),   col("MODELO"), col("CEP"),    col("ENDERECO"), col("COMPLEMENTO"),
                                  col("PAIS"),   col("ESTADO"), col("CIDADE"), col("BAIRRO"),   col("SALAS"),
                                  col("VAGAS"),  col("QUARTOS")};
        // Matches value i with caption i. The list must not be longer than CamposDoImovel, as
        // QList::at does not tolerate an index past the end.
        for (int i = 0; i < valores.size(); ++i)
            DadosImovel.value(CamposDoImovel.at(i))->setText(valores.at(i));
        // The pattern "0,00" only groups thousands: a whole number of at least three digits.
        const qint64 area = Currency::fromVariant(c.value(u"AREA"_s)).roundedHalfAwayFromZero(0).raw() / Currency::Scale;
        // Whole units padded to three digits: an area of 1234,5 is rounded to 1235, and 45 becomes
        // "045".
        QString a = QStringLiteral("%1").arg(area, 3, 10, QLatin1Char('0'));
        // Working from the right keeps the positions still to come valid: "1234567" gets a dot at
        // 4 and then at 1, giving "1.234.567". "045" starts at 0 and gets none.
        for (int i = int(a.size()) - 3; i > 0; i -= 3)
            a.insert(i, u'.');
        DadosImovel.value(u"Área"_s)->setText(a);
        DadosImovel.value(u"Proprietário"_s)->setText(m_dono.nome);
        memoImovel->clear();
        break;
    }
    case TipoDePropriedade::Automovel: {
        const QStringList valores{col("DESCRICAO"), col("TIPO"),    col("MODELO"),  col("MARCA"), col("PLACA"),
                                  col("RENAVAM"),   col("COR"),     col("COMBUSTIVEL"), col("ANOFAB"),
                                  col("ANOMOD"),    col("MESIPVA"), dataDe(c.value(u"DATAULTIPVA"_s)),
                                  dataDe(c.value(u"DATAULTREVISAO"_s)), dataDe(c.value(u"DATAPROXREVISAO"_s))};
        for (int i = 0; i < valores.size(); ++i)
            DadosAutomovel.value(CamposDoAutomovel.at(i))->setText(valores.at(i));
        // Only the exact text "S" ticks a box; an empty cell or anything else leaves it unticked.
        chkArCondicionado->setChecked(col("ARCONDICIONADO") == u"S");
        chkVidroEletrico->setChecked(col("VIDROELETRICO") == u"S");
        chkTetoSolar->setChecked(col("TETOSOLAR") == u"S");
        chkBancoDeCouro->setChecked(col("BANCODECOURO") == u"S");
        // The property's note can be edited here, and the edited text is what ConfirmarClick
        // stores in the contract.
        memoAutomovel->setPlainText(m_propriedade.obs);
        break;
    }
    case TipoDePropriedade::Equipamento: {
        const QStringList valores{col("TIPO"),   col("MARCA"), col("MODELO"), col("NUMSERIE"), col("ANOFAB"),
                                  col("DIASMANUTENCAO"), dataDe(c.value(u"DATAULTMANUTENCAO"_s)),
                                  dataDe(c.value(u"DATAPROXMANUTENCAO"_s))};
        for (int i = 0; i < valores.size(); ++i)
            DadosEquipamento.value(CamposDoEquipamento.at(i))->setText(valores.at(i));
        limparEnderecoDoEquipamento();
        break;
    }
    }
    // Kept last because the total is read from the price box filled above.
    FinalPeloPeriodo();
}

// Photo i goes to box i, four at most. A picture that does not load as PNG ends the loop, leaving
// that box and the following ones empty, as CarregaPropriedade cleared them.
void TF_Locacao::CarregaFotos()
{
    const auto t = tipo();
    if (!t)
        return;
    const QList<QByteArray> fotos = rentals::FotosDaPropriedade(m_contexto.DM().Conexao(), *t, m_propriedade.codigo);
    for (int i = 0; i < fotos.size() && i < 4; ++i) {
        QPixmap p;
        if (!p.loadFromData(fotos.at(i), "PNG"))
            return;
        Imagens[i]->setPixmap(p);
    }
}

// Rebuilds the list for the type of the loaded vehicle, so ticks made before are lost.
void TF_Locacao::CarregaCheckList()
{
    lstCheckList->clear();
    try {
        for (const QString &d : rentals::CheckListDoVeiculo(m_contexto.DM().Conexao(), TextoDaCelula(m_propriedade.colunas.value(u"TIPO"_s)))) {
            // Passing the list as parent both appends the item and hands it over to the list.
            auto *i = new QListWidgetItem(d, lstCheckList);
            i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
            // An item gets a visible check box only once it has a check state; the flag alone does
            // not draw one.
            i->setCheckState(Qt::Unchecked);
        }
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

// An empty box returns at once and keeps the record read earlier. That record cannot slip into a
// contract, because ValidaTela compares the box with m_codigoDoLocador.
void TF_Locacao::LocadorExit()
{
    const QString t = edtLocador->text().trimmed();
    if (t.isEmpty())
        return;
    m_locador = rentals::LerCliente(m_contexto.DM().Conexao(), t.toInt());
    if (!m_locador.achada()) {
        MensagemOK(u"Locador não encontrado ou não cadastrado!"_s);
        m_codigoDoLocador.clear();
        edtLocador->clear();
        edtLocador->setFocus();
        return;
    }
    // Keeps the trimmed text just as typed, since ValidaTela compares text with text.
    m_codigoDoLocador = t;
    lbLocador->setText(m_locador.nome);
    mostrarParte(Locador, m_locador, true);
}

// Same steps as LocadorExit for the guarantor's record and panel; m_fiador and m_codigoDoFiador
// have to change together.
void TF_Locacao::FiadorExit()
{
    const QString t = edtFiador->text().trimmed();
    if (t.isEmpty())
        return;
    m_fiador = rentals::LerCliente(m_contexto.DM().Conexao(), t.toInt());
    if (!m_fiador.achada()) {
        MensagemOK(u"Fiador não encontrado ou não cadastrado!"_s);
        m_codigoDoFiador.clear();
        edtFiador->clear();
        edtFiador->setFocus();
        return;
    }
    m_codigoDoFiador = t;
    lbFiador->setText(m_fiador.nome);
    mostrarParte(Fiador, m_fiador, true);
}

void TF_Locacao::AtendenteExit()
{
    const QString t = edtAtendente->text().trimmed();
    if (t.isEmpty())
        return;
    const QString nome = rentals::NomeDoAtendente(m_contexto.DM().Conexao(), t.toInt());
    // An empty name is the sign of "not found"; the box is then cleared and keeps the focus.
    if (nome.isEmpty()) {
        MensagemOK(u"Atendente não encontrado ou não cadastrado!"_s);
        edtAtendente->clear();
        edtAtendente->setFocus();
        return;
    }
    m_atendente = t.toInt();
    lbAtendente->setText(nome);
}

// A lookup that finds no name does not refuse the code: the label goes blank and m_conta holds the
// number, which is stored as CODRED.
void TF_Locacao::ContaExit()
{
    const QString t = edtConta->text().trimmed();
    if (t.isEmpty())
        return;
    m_conta = t.toInt();
    lbConta->setText(ListasDosCadastros(m_contexto.DM().Conexao()).NomeDaConta(m_conta).value_or(QString()));
}

// Works like ContaExit: the typed number is kept in m_tipoPagamento whether or not a name is
// found.
void TF_Locacao::TipoDePagamentoExit()
{
    const QString t = edtTipoPagamento->text().trimmed();
    if (t.isEmpty())
        return;
    m_tipoPagamento = t.toInt();
    lbTipoPagamento->setText(
        rentals::ConsultasDaLocacao(m_contexto.DM().Conexao()).NomeDoTipoDePagamento(m_tipoPagamento).value_or(QString()));
}

// Unlike the account and the payment type, the member is set from the row found, so an unknown
// code changes neither m_portador nor the label.
void TF_Locacao::PortadorExit()
{
    const QString t = edtPortador->text().trimmed();
    if (t.isEmpty())
        return;
    if (const auto portador = rentals::ConsultasDaLocacao(m_contexto.DM().Conexao()).Portador(t.toInt())) {
        m_portador = portador->codigo;
        lbPortador->setText(portador->descricao);
    }
}

// Copies the address of the locador already loaded, so LocadorExit has to come first. Unticking
// leaves the boxes as they are, and the postal code is not filled here although ValidaTela demands
// it for equipment.
void TF_Locacao::MesmoDoCliente(bool marcado)
{
    if (!marcado)
        return;
    // Street and number go into one box: "RUA A" and "10" become "RUA A, 10". The separate number
    // box is not touched.
    edtLogradouro->setText(m_locador.endereco + u", "_s + m_locador.numero);
    edtComplemento->setText(m_locador.complemento);
    cbPais->setCurrentIndex(0);
    selecionar(cbEstado, m_locador.uf);
    // The list holds only the cities of the company's state, so a customer from elsewhere leaves
    // this box empty, to be typed by hand.
    selecionar(cbCidade, m_locador.cidade);
    selecionar(cbBairro, m_locador.bairro);
}

// Tells whether the contract can be saved, without saying what is missing. Each code box must
// still show the code its record was loaded for; a box edited afterwards makes the form
// incomplete.
bool TF_Locacao::ValidaTela() const
{
    const auto t = tipo();
    if (!t)
        return false;
    const bool propriedade = m_propriedade.achada() && !m_propriedade.descricao.isEmpty()
                             && edtPropriedade->text().trimmed() == m_codigoDaPropriedade;
    const bool locador = m_locador.achada() && edtLocador->text().trimmed() == m_codigoDoLocador;
    const bool fiador = m_fiador.achada() && edtFiador->text().trimmed() == m_codigoDoFiador;
    const bool preco = rentals::LerValor(edtValorUnitario->text()) > Currency();
    bool ok = propriedade && locador && fiador && preco;
    // The owner must have been found for an automobile or equipment; for a property it may be
    // missing.
    if (*t != TipoDePropriedade::Imovel)
        ok = ok && m_dono.achada();
    // Only equipment uses the typed address, so only there are these five fields required. Number
    // and complement may stay empty.
    if (*t == TipoDePropriedade::Equipamento)
        for (const QString &s : {edtCep->text(), edtLogradouro->text(), cbCidade->currentText(), cbEstado->currentText(),
                                 cbBairro->currentText()})
            ok = ok && !s.trimmed().isEmpty();
    return ok;
}

// Checks in turn the attendant, the password, the form and the period, stopping with a message at
// the first that fails. Nothing is written before all four pass.
void TF_Locacao::ConfirmarClick()
{
    if (edtAtendente->text().trimmed().isEmpty()) {
        MensagemOK(u"Informe o Código do Atendente!"_s);
        edtAtendente->setFocus();
        return;
    }
    try {
        Session &s = m_contexto.DM().Conexao();
        if (!rentals::SenhaDoAtendente(s, m_contexto.Tentativas(), edtAtendente->text().trimmed().toInt(),
                                       edtSenha->text())) {
            MensagemOK(u"Senha inválida!"_s);
            edtSenha->setFocus();
            return;
        }
        if (!ValidaTela()) {
            MensagemOK(u"Preencha a tela completamente!"_s);
            return;
        }
        // Index -1 is what PeriodoPeloFinal leaves when the final date fits no entry. Going on
        // would read an empty text as a period of 0.
        if (cbTempo->currentIndex() < 0) {
            MensagemOK(u"Escolha o tempo de contrato: a data final não corresponde a nenhum período da lista."_s);
            cbTempo->setFocus();
            return;
        }
        // The optional holds a value here, because ValidaTela has returned false for an empty
        // type.
        const auto t = *tipo();
        const int n = cbTempo->currentText().toInt();
        const Currency preco = rentals::LerValor(edtValorUnitario->text());
        TT_LOCACAO l;
        l.SetEMISSAO(QDateTime(m_contexto.Relogio().today(), QTime(0, 0)));
        l.SetPROPRIEDADE(m_propriedade.codigo);
        // The owner's supplier code; a property of the shop itself (owner
        // code below zero) has no supplier: 0, not the company's code.
        l.SetLOCATARIO(m_propriedade.dono < 0 ? 0 : m_dono.codigo);
        l.SetLOCADOR(m_locador.codigo);
        l.SetFIADOR(m_fiador.codigo);
        l.SetTIPODEPROPRIEDADE(rentals::TextoDoTipo(t));
        l.SetTIPOLOCACAO(cbTipoLocacao->currentText());
        l.SetDTINICIO(dtInicio->dateTime());
        l.SetTEMPO(n);
        // Only the day of the final date is stored, at midnight, whatever time the calculation
        // carried over from the start.
        l.SetDTFINAL(QDateTime(dtFinal->date(), QTime(0, 0)));
        l.SetPRECO(preco);
        l.SetCAUCAO(rentals::LerValor(edtCaucao->text()));
        // Read from the same box whose code was just checked with the password, so the stored
        // attendant is the one who confirmed.
        l.SetATENDENTE(edtAtendente->text().trimmed().toInt());
        l.SetCARTORIOLOCATARIO(edtCartorioLocatario->text().trimmed());
        l.SetCARTORIOLOCADOR(edtCartorioLocador->text().trimmed());
        l.SetCARTORIOFIADOR(edtCartorioFiador->text().trimmed());
        l.SetTOTAL(rentals::TotalDoContrato(n, preco));
        // The address stored depends on the type: an automobile takes the customer's, a property
        // its own from the loaded columns, and equipment the one typed on its page.
        switch (t) {
        case TipoDePropriedade::Automovel:
            l.SetOBSDAPROPRIEDADE(memoAutomovel->toPlainText());
            l.SetENDERECO(m_locador.endereco);
            l.SetCOMPLEMENTO(m_locador.complemento);
            l.SetNUMERO(m_locador.numero);
            l.SetPAIS(u"BRA"_s);
            l.SetUF(m_locador.uf);
            l.SetCIDADE(m_locador.cidade);
            l.SetBAIRRO(m_locador.bairro);
            break;
        case TipoDePropriedade::Imovel: {
            const auto &c = m_propriedade.colunas;
            l.SetOBSDAPROPRIEDADE(memoImovel->toPlainText());
            l.SetENDERECO(TextoDaCelula(c.value(u"ENDERECO"_s)));
            l.SetCOMPLEMENTO(TextoDaCelula(c.value(u"COMPLEMENTO"_s)));
            l.SetPAIS(u"BRA"_s);
            l.SetUF(TextoDaCelula(c.value(u"ESTADO"_s)));
            l.SetCIDADE(TextoDaCelula(c.value(u"CIDADE"_s)));
            l.SetBAIRRO(TextoDaCelula(c.value(u"BAIRRO"_s)));
            break;
        }
        case TipoDePropriedade::Equipamento:
            l.SetOBSDAPROPRIEDADE(memoEquipamento->toPlainText());
            l.SetENDERECO(edtLogradouro->text().trimmed());
            l.SetCOMPLEMENTO(edtComplemento->text().trimmed());
            l.SetNUMERO(edtNumero->text().trimmed());
            l.SetPAIS(cbPais->currentText().trimmed());
            l.SetUF(cbEstado->currentText().trimmed());
            l.SetCIDADE(cbCidade->currentText().trimmed());
            l.SetBAIRRO(cbBairro->currentText().trimmed());
            break;
        }
        l.SetCDEMP(m_contexto.EmpresaAtual().CDEMP());
        l.SetCDTPG(m_tipoPagamento);
        l.SetCDPOR(m_portador);
        l.SetCODRED(m_conta);
        l.SetHOSTNAME(NomeDoComputador().trimmed());
        // The ticked entries are passed on by their text, the only thing CarregaCheckList put in
        // the items.
        QStringList marcados;
        for (int i = 0; i < lstCheckList->count(); ++i)
            if (lstCheckList->item(i)->checkState() == Qt::Checked)
                marcados << lstCheckList->item(i)->text();
        rentals::GravarLocacao(s, l, marcados);
        auto cliente = orm::TSimpleDAO<TT_CLI>::New(orm::TSimpleQuery::New(s))->Find(l.LOCADOR());
        // A try of its own, because the contract is already saved here. Left to the outer catch, a
        // failed document would look like a failed save and keep the form filled, inviting a
        // second contract.
        try {
            const QString arquivo = rentals::GeraContrato(s, *cliente, l, m_contexto.Relogio().today(), VendrixHome::path());
            // An empty file name means that the model was not found; the contract stays saved and
            // only the message differs.
            MensagemOK(arquivo.isEmpty() ? QString::fromUtf16(rentals::ModeloNaoEncontrado)
                                         : QString::fromUtf16(rentals::ContratoGerado));
        } catch (const Error &e) {
            MensagemOK(u"O contrato %1 foi gravado, mas o documento não pôde ser gerado: %2"_s.arg(l.AUTOCOD()).arg(e.message()));
        }
        // Reached after a failed document as well, since the contract exists by then. An Error in
        // the save skips this and leaves everything as typed.
        CarregaLocalidades();
        LimpaTela();
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

// Opens nothing while no type is chosen, as there would be no table to search. In each case the
// fields and titles are two lists matched by position, so they must grow together.
void TF_Locacao::consultarPropriedade()
{
    const auto t = tipo();
    if (!t)
        return;
    QString v;
    switch (*t) {
    case TipoDePropriedade::Imovel:
        v = ConsultarCodigoNaTabela(m_contexto, u"T_IMOVEL"_s,
                                    {u"DESCRICAO"_s, u"TIPO"_s, u"MODELO"_s, u"CEP"_s, u"ENDERECO"_s, u"BAIRRO"_s,
                                     u"CIDADE"_s, u"ESTADO"_s},
                                    {u"DESCRICAO"_s, u"TIPO"_s, u"MODELO"_s, u"CEP"_s, u"ENDERECO"_s, u"BAIRRO"_s,
                                     u"CIDADE"_s, u"ESTADO"_s},
                                    u"CODIGO"_s);
        break;
    case TipoDePropriedade::Automovel:
        v = ConsultarCodigoNaTabela(m_contexto, u"T_AUTOMOVEL"_s,
                                    {u"DESCRICAO"_s, u"TIPO"_s, u"MODELO"_s, u"MARCA"_s, u"PLACA"_s},
                                    {u"DESCRICAO"_s, u"TIPO"_s, u"MODELO"_s, u"MARCA"_s, u"PLACA"_s}, u"CODIGO"_s);
        break;
    case TipoDePropriedade::Equipamento:
        v = ConsultarCodigoNaTabela(m_contexto, u"T_EQUIPAMENTO"_s,
                                    {u"DESCRICAO"_s, u"TIPO"_s, u"MODELO"_s, u"MARCA"_s, u"NUMSERIE"_s},
                                    {u"DESCRICAO"_s, u"TIPO"_s, u"MODELO"_s, u"MARCA"_s, u"SERIE"_s}, u"CODIGO"_s);
        break;
    }
    // An empty result leaves the box alone. Otherwise the focus goes to it, also when F2 was
    // pressed elsewhere, and leaving it loads the property.
    if (!v.isEmpty()) {
        edtPropriedade->setText(v);
        edtPropriedade->setFocus();
    }
}

// Shared by locador and fiador, which differ only in the box that receives the code. The name
// comes first in the grid, while the value returned is cdcli.
void TF_Locacao::consultarCliente(QLineEdit *destino)
{
    const QString v = ConsultarCodigoNaTabela(
        m_contexto, u"t_cli"_s,
        {u"decli"_s, u"fantcli"_s, u"endcli"_s, u"baicli"_s, u"cidcli"_s, u"estcli"_s, u"cnpj_cpfcli"_s,
         u"insc_rgcli"_s, u"cdcli"_s, u"cdemp"_s},
        {u"Nome"_s, u"Fantasia"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"CNPJ/CPF"_s, u"I.E/RG"_s,
         u"Código"_s, u"Emp"_s},
        u"cdcli"_s);
    if (!v.isEmpty()) {
        destino->setText(v);
        destino->setFocus();
    }
}

void TF_Locacao::abrirCadastro(const QString &classe, QLineEdit *voltar, bool modal)
{
    // One register of a kind at a time: while the customer's is open
    // without waiting, its buttons open nothing more.
    if (m_cadastrosAbertos.value(classe)) {
        // The map is keyed by class, not by box, so a customer register opened for the locador
        // also blocks the one for the fiador.
        voltar->setFocus();
        return;
    }
    // The window has the dialog as Qt parent, but the unique_ptr owns it for now: after a modal
    // run it is destroyed on return instead of piling up as a child.
    std::unique_ptr<QWidget> tela(m_contexto.Telas().criar(classe, m_contexto, this));
    if (!tela) {
        MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(classe));
        return;
    }
    auto *d = qobject_cast<QDialog *>(tela.get());
    if (modal || !d) {
        m_cadastrosAbertos.insert(classe, tela.get());
        if (d)
            d->exec();
        // Taken out before the window is destroyed, so the map holds no entry for it and the class
        // can be opened again.
        m_cadastrosAbertos.remove(classe);
    } else {
        // Opened beside the contract, which goes on being typed; it goes
        // when it is closed.
        d->setAttribute(Qt::WA_DeleteOnClose);
        d->setModal(false);
        // Nothing here removes this entry when the window closes. The test at the top relies on it
        // turning null once Qt deletes the window; a plain pointer would block the class for good.
        m_cadastrosAbertos.insert(classe, d);
        d->show();
        // From here on the window deletes itself on closing. Still held by the unique_ptr, it
        // would be destroyed at the end of this function, right after being shown.
        tela.release();
    }
    voltar->setFocus();
}

} // namespace vx::registers

#include "registers/forms/TFRMEquipamento.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TStyles.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "core/util/SystemInfo.h"
#include "registers/forms/Controles.h"
#include "registers/forms/ControlesDaOS.h"
#include "registers/auxiliary/ListasDosCadastros.h"
#include "registers/customers/ConsultasDoCadastroDeClientes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QButtonGroup>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

const QString MascaraDeData = u"99/99/9999;_"_s;
const QString RecusaDoNumero = u"\rInforme somente números!"_s;

QDate DataDaCaixa(const QLineEdit *e)
{
    return QDate::fromString(e->text().trimmed(), u"dd/MM/yyyy"_s);
}

void SelecionarTexto(QComboBox *c, const QString &texto)
{
    const int i = c->findText(texto.trimmed(), Qt::MatchFixedString);
    if (i >= 0)
        c->setCurrentIndex(i);
    else
        c->setEditText(texto.trimmed());
}

// A list that also takes a typed text (a stored one the list lacks), at most
// `tamanho` characters: what its column holds.
QComboBox *Combo(QWidget *dono, const char *nome, int tamanho)
{
    auto *c = new QComboBox(dono);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(true);
    c->lineEdit()->setMaxLength(tamanho);
    return c;
}

} // namespace

TFRMEquipamento::TFRMEquipamento(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"FRMEquipamento"_s);
    setWindowTitle(u"Cadastro de Equipamentos"_s);
    const TStyles &estilo = m_contexto.EstiloAtual();
    ui::controles::pintarFundo(this, estilo.BackgroundColor);
    auto *teclas = new TeclasDoCadastro(this);
    // The number, the dates and the periods take digits and "/", typed or
    // pasted, saying why another key or text is refused.
    const auto numerico = [this](QLineEdit *e) {
        ui::TeclasDaTela::de(this).somenteDigitos(e, RecusaDoNumero, u"/"_s);
    };
    auto *raiz = new QVBoxLayout(this);
    // The title strip, on the theme's secondary colour.
    QFrame *titulo = ui::controles::faixa(this, "pnTitulo", estilo.SecondaryColor);
    auto *linhaDoTitulo = new QHBoxLayout(titulo);
    auto *rotuloDoTitulo = new QLabel(u"Cadastro de Equipamentos"_s, titulo);
    rotuloDoTitulo->setObjectName(u"lbTitulo"_s);
    QFont negrito = rotuloDoTitulo->font();
    negrito.setBold(true);
    rotuloDoTitulo->setFont(negrito);
    linhaDoTitulo->addWidget(rotuloDoTitulo);
    raiz->addWidget(titulo);
    auto *topo = new QHBoxLayout;
    raiz->addLayout(topo);
    lbcliente = new QLabel(this);
    lbcliente->setObjectName(u"lbcliente"_s);
    topo->addWidget(lbcliente, 1);
    pnFone = new QPushButton(this);
    pnFone->setObjectName(u"pnFone"_s);
    pnFone->setFlat(true);
    pnFone->setAutoDefault(false);
    topo->addWidget(pnFone);
    // The customer's phones, under their caption, shown by a click on the
    // panel.
    gbTelefones = new QGroupBox(u"Telefones"_s, this);
    gbTelefones->setObjectName(u"gbTelefones"_s);
    auto *linhaDosTelefones = new QVBoxLayout(gbTelefones);
    lstTelefones = new QListWidget(gbTelefones);
    lstTelefones->setObjectName(u"lstTelefones"_s);
    linhaDosTelefones->addWidget(lstTelefones);
    gbTelefones->hide();
    raiz->addWidget(gbTelefones);

    paginas = new QTabWidget(this);
    raiz->addWidget(paginas, 1);
    auto *dados = new QWidget(paginas);
    auto *fd = new QFormLayout(dados);
    paginas->addTab(dados, u"DADOS DO EQUIPAMENTO"_s);
    auto *endereco = new QWidget(paginas);
    auto *fe = new QFormLayout(endereco);
    paginas->addTab(endereco, u"ENDEREÇO DE INSTALAÇÃO"_s);

    edtCodigo = CaixaDoCadastro(this, "edtCodigo", 10);
    numerico(edtCodigo);
    teclas->Avancar(edtCodigo);
    // Enter looks the number up every time (one not found keeps the
    // keyboard, Enter pressed again or not), and a window taking the
    // keyboard (a message, a lookup) is no leaving of the field.
    ui::TeclasDaTela::de(this).enterFaz(edtCodigo, [this] { return MostrarNumeroDigitado(); });
    SairSoParaOutroControle(edtCodigo);
    fd->addRow(u"CÓDIGO"_s, edtCodigo);
    auto texto = [&](QFormLayout *f, const char *nome, const QString &coluna, const QString &rotulo, int tamanho,
                     bool maiusculas) {
        QLineEdit *e = CaixaDoCadastro(this, nome, tamanho);
        if (maiusculas)
            EmMaiusculas(e);
        teclas->Avancar(e);
        f->addRow(rotulo, e);
        textos.insert(coluna, e);
        return e;
    };
    auto data = [&](QFormLayout *f, const char *nome, const QString &coluna, const QString &rotulo) {
        QLineEdit *e = CaixaDoCadastro(this, nome, 0);
        e->setInputMask(MascaraDeData);
        numerico(e);
        teclas->Avancar(e);
        f->addRow(rotulo, e);
        datas.insert(coluna, e);
        m_rotulosDasDatas.insert(coluna, rotulo);
        return e;
    };
    auto unidade = [&](QFormLayout *f, QRadioButton *&dias, QRadioButton *&meses, const char *nome) {
        auto *l = new QHBoxLayout;
        auto *grupo = new QButtonGroup(this);
        dias = new QRadioButton(u"DIAS"_s, this);
        dias->setObjectName(QString::fromLatin1(nome) + u"Dias"_s);
        meses = new QRadioButton(u"MESES"_s, this);
        meses->setObjectName(QString::fromLatin1(nome) + u"Meses"_s);
        grupo->addButton(dias);
        grupo->addButton(meses);
        dias->setChecked(true);
        // Enter goes on past the unit, as from the period before it.
        teclas->Avancar(dias);
        teclas->Avancar(meses);
        l->addWidget(dias);
        l->addWidget(meses);
        f->addRow(QString(), l);
    };
    // Each box as long as its column: the service orders' equipment register
    // stores descriptions of up to 100 characters, and an older version or
    // another screen serials and periods as long as their columns, which a
    // shorter box would cut when showing them, and the save would then store
    // them cut.
    texto(fd, "edtDescricao", u"DESCEQUIP"_s, u"EQUIPAMENTO:"_s, 100, true);
    texto(fd, "edtReferencia", u"CODIGO_FAB"_s, u"MODELO"_s, 100, true);
    texto(fd, "edtNumSerie", u"NUMERO_SERIAL"_s, u"NÚMERO DE SÉRIE"_s, 60, true);
    texto(fd, "edtAcessorios", u"ACESSORIO"_s, u"ACESSÓRIOS:"_s, 100, true);
    data(fd, "edtDataInst", u"DATA_INSTALA"_s, u"DATA DE INSTALAÇÃO"_s);
    QLineEdit *tempoRefil = texto(fd, "edtTempoRefil", u"PERIODO_FILTRO"_s, u"PERIODO REFIL.:"_s, 100, true);
    numerico(tempoRefil);
    unidade(fd, rbRefilDias, rbRefilMeses, "rbRefil");
    QLineEdit *refilAtual = data(fd, "edtDataRefilAtual", u"FILTRO_ATUAL"_s, u"DATA REFIL ATUAL.:"_s);
    data(fd, "edtDataProxRefil", u"PROX_FILTRO"_s, u"DATA PROX. REFIL.:"_s);
    QLineEdit *tempoHigiene = texto(fd, "edtTempoHigiene", u"PERIODO_HIGIENE"_s, u"PERIODO_HIGIENE"_s, 100, true);
    numerico(tempoHigiene);
    unidade(fd, rbHigieneDias, rbHigieneMeses, "rbHigiene");
    QLineEdit *higieneAtual = data(fd, "edtDataHigAtual", u"HIGIENE_ATUAL"_s, u"HIGIENE ATUAL"_s);
    data(fd, "edtProxHigiene", u"PROX_HIGIENE"_s, u"PRÓX. HIGIENE"_s);
    data(fd, "edtDataTroca", u"PREV_TROCA"_s, u"PREVISÃO DE TROCA"_s);
    edtObs = new QPlainTextEdit(this);
    edtObs->setObjectName(u"edtObs"_s);
    LimitaMemo(edtObs, 500);
    // Enter moves on from the notes as from every field; Shift+Enter breaks
    // the line.
    teclas->Avancar(edtObs);
    fd->addRow(u"OBSERVAÇÃO"_s, edtObs);

    cbMesmoEndereco = new QCheckBox(u"O mesmo Endereço do Cadastro do Cliente"_s, this);
    cbMesmoEndereco->setObjectName(u"cbMesmoEndereco"_s);
    // The page's first control: Enter moves on to the address from it.
    teclas->Avancar(cbMesmoEndereco);
    fe->addRow(QString(), cbMesmoEndereco);
    texto(fe, "edtEnd", u"ENDERECO_INST"_s, u"ENDERECO.:"_s, 100, false);
    texto(fe, "edtNum", u"NUMERO_INST"_s, u"NÚMERO.:"_s, 60, false);
    texto(fe, "edtComp", u"COMPLEMENTO_INST"_s, u"COMPLEMENTO.:"_s, 100, false);
    cbBairro = Combo(this, "cbBairro", 100);
    teclas->Avancar(cbBairro);
    fe->addRow(u"BAIRRO.:"_s, cbBairro);
    QLineEdit *cep = texto(fe, "edtCep", u"CEP_INST"_s, u"CEP.:"_s, 0, false);
    cep->setInputMask(u"99999-999;_"_s);
    cbZona = Combo(this, "cbZona", 100);
    teclas->Avancar(cbZona);
    fe->addRow(u"ZONA DA CIDADE.:"_s, cbZona);
    texto(fe, "edtPontoRef", u"PONTO_REFERENCA_INST"_s, u"PONTO DE REFERÊNCIA.:"_s, 100, false);
    cbCidade = Combo(this, "cbCidade", 100);
    teclas->Avancar(cbCidade);
    fe->addRow(u"CIDADE.:"_s, cbCidade);
    cbUF = Combo(this, "cbUF", 2);
    teclas->Avancar(cbUF);
    fe->addRow(u"ESTADO.:"_s, cbUF);
    texto(fe, "edtLocal", u"LOCAL_INSTALADO"_s, u"LOCAL DE INSTALAÇÃO.:"_s, 100, false);
    texto(fe, "edtDDD", u"DDDEQUIP"_s, u"DDD"_s, 20, false);
    texto(fe, "edtFone", u"FONEEQUIP"_s, u"TELEFONE"_s, 20, false);

    DBGrid1 = GradeDaOS(this, "DBGrid1",
                        {u"N. Registro"_s, u"Equipamento"_s, u"Código do Equip.."_s, u"Número de Série"_s});
    DBGrid1->installEventFilter(this);
    raiz->addWidget(DBGrid1, 1);

    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    btnAgendar = BotaoDaBarra(this, botoes, "btnAgendar", u"&Agendar"_s);
    btnOrdemdeServico = BotaoDaBarra(this, botoes, "btnOrdemdeServico", u"&O.S."_s);
    btnIncluir = BotaoDaBarra(this, botoes, "btnIncluir", u"&Incluir"_s);
    btnEditar = BotaoDaBarra(this, botoes, "btnEditar", u"&Alterar"_s);
    btnSalvar = BotaoDaBarra(this, botoes, "btnSalvar", u"Salva&r"_s);
    btnExcluir = BotaoDaBarra(this, botoes, "btnExcluir", u"&Excluir"_s);
    btnConfirmar = BotaoDaBarra(this, botoes, "btnConfirmar", u"&Confirmar"_s);
    btnFechar = BotaoDaBarra(this, botoes, "btnFechar", u"&Sair"_s);

    connect(btnIncluir, &QPushButton::clicked, this, &TFRMEquipamento::btnIncluirClick);
    connect(btnEditar, &QPushButton::clicked, this, &TFRMEquipamento::btnEditarClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TFRMEquipamento::btnSalvarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TFRMEquipamento::btnExcluirClick);
    connect(btnConfirmar, &QPushButton::clicked, this, &TFRMEquipamento::btnconfirmarClick);
    connect(btnAgendar, &QPushButton::clicked, this, &TFRMEquipamento::btnAgendarClick);
    connect(btnOrdemdeServico, &QPushButton::clicked, this, &TFRMEquipamento::btnOrdemdeServicoClick);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(pnFone, &QPushButton::clicked, this, &TFRMEquipamento::pnFoneClick);
    const auto escolherTelefone = [this](QListWidgetItem *i) {
        pnFone->setText(i->text());
        gbTelefones->hide();
    };
    connect(lstTelefones, &QListWidget::itemClicked, this, escolherTelefone);
    // Chosen by the keys as well: Enter on the entry.
    connect(lstTelefones, &QListWidget::itemActivated, this, escolherTelefone);
    connect(cbMesmoEndereco, &QCheckBox::toggled, this, &TFRMEquipamento::MesmoEnderecoDoCliente);
    // The next date is worked out when the user moves on from the period or
    // the current date; a window over them (a refused key's message) is no
    // moving on, the typing not finished yet.
    for (QLineEdit *e : {tempoRefil, refilAtual}) {
        SairSoParaOutroControle(e);
        connect(e, &QLineEdit::editingFinished, this, [this] { CalcularProxima(true); });
    }
    for (QLineEdit *e : {tempoHigiene, higieneAtual}) {
        SairSoParaOutroControle(e);
        connect(e, &QLineEdit::editingFinished, this, [this] { CalcularProxima(false); });
    }
    connect(edtCodigo, &QLineEdit::editingFinished, this, [this] { MostrarNumeroDigitado(); });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int linha) {
        if (!m_reconstruindo && linha >= 0 && linha < m_lista.size())
            Mostrar(m_lista[linha].autocod);
    });
    // A click on a row reads its piece, the row already current as well:
    // what was typed over it and not saved goes, and a blank piece after
    // "&Incluir" or another piece whose number was typed gives way to the
    // one clicked, which a double click then confirms.
    connect(DBGrid1, &QTableWidget::cellClicked, this, [this](int linha) {
        if (!m_reconstruindo && linha >= 0 && linha < m_lista.size())
            Mostrar(m_lista[linha].autocod);
    });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { btnconfirmarClick(); });
    AplicaEstiloNasGrades(this);
}

TFRMEquipamento::~TFRMEquipamento()
{
    DesligarDoFormulario(this);
}

EquipamentosDoCliente TFRMEquipamento::regras()
{
    return EquipamentosDoCliente(m_contexto.DM().Conexao());
}

void TFRMEquipamento::PreencherListas()
{
    ListasDosCadastros listas(m_contexto.DM().Conexao());
    auto preencher = [](QComboBox *c, const QStringList &textos, const QString &selecionado) {
        c->clear();
        c->addItems(textos);
        SelecionarTexto(c, selecionado);
    };
    const TT_EMP &e = m_contexto.EmpresaAtual();
    preencher(cbCidade, listas.Cidades(), e.field(u"CIDEMP").toString());
    preencher(cbUF, listas.Ufs(), e.field(u"ESTEMP").toString());
    preencher(cbBairro, listas.Bairros(), e.field(u"BAIEMP").toString());
}

void TFRMEquipamento::Limpar()
{
    for (QLineEdit *e : textos)
        e->clear();
    for (QLineEdit *e : datas)
        e->clear();
    edtObs->clear();
    const TT_EMP &e = m_contexto.EmpresaAtual();
    SelecionarTexto(cbBairro, e.field(u"BAIEMP").toString());
    SelecionarTexto(cbCidade, e.field(u"CIDEMP").toString());
    SelecionarTexto(cbUF, e.field(u"ESTEMP").toString());
    cbZona->setCurrentIndex(-1);
    cbZona->setEditText(QString());
    // The box speaks of the piece on screen: the next one shown or begun
    // starts unticked, so ticking it asks again for that piece. Unticking
    // it here asks nothing.
    const QSignalBlocker semPergunta(cbMesmoEndereco);
    cbMesmoEndereco->setChecked(false);
}

TT_EQUIP TFRMEquipamento::execute(const TT_CLI &cliente)
{
    Limpar();
    gbTelefones->hide();
    try {
        PreencherListas();
        Limpar();
        CDCLI = QString::number(cliente.field(u"CDCLI").toInt());
        if (empcli.isEmpty())
            empcli = QString::number(cliente.field(u"CDEMP").toInt());
        // Called with an order's serial number the caption names the
        // customer; the first piece, shown as the window opens, then writes
        // its own caption over it.
        if (!NumeroSerie.isEmpty())
            lbcliente->setText(u"%1-%2"_s.arg(CDCLI.toInt(), 6, 10, QChar(u'0'))
                                   .arg(cliente.field(u"DECLI").toString().trimmed()));
        ListarEquipamentos(0);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    IrParaADescricao();
    exec();
    TT_EQUIP resultado;
    if (m_equipamento.autocod > 0) {
        resultado.setField(u"AUTOCOD", m_equipamento.autocod);
        resultado.setField(u"ID_CLIENTE", m_equipamento.idCliente);
        resultado.setField(u"EMPCLI", m_equipamento.empcli);
        for (auto it = m_equipamento.textos.cbegin(); it != m_equipamento.textos.cend(); ++it)
            resultado.setField(it.key(), it.value());
        for (auto it = m_equipamento.datas.cbegin(); it != m_equipamento.datas.cend(); ++it)
            resultado.setField(it.key(), QDateTime(it.value(), QTime(0, 0)));
    }
    return resultado;
}

void TFRMEquipamento::ListarEquipamentos(int selecionar)
{
    m_reconstruindo = true;
    m_lista = regras().Lista(CDCLI.toInt());
    DBGrid1->setRowCount(0);
    int linha = 0;
    for (const LinhaDeEquipamento &l : m_lista) {
        const int r = DBGrid1->rowCount();
        DBGrid1->insertRow(r);
        DBGrid1->setItem(r, 0, new QTableWidgetItem(QString::number(l.autocod)));
        DBGrid1->setItem(r, 1, new QTableWidgetItem(l.descEquip));
        DBGrid1->setItem(r, 2, new QTableWidgetItem(l.codigoFab));
        DBGrid1->setItem(r, 3, new QTableWidgetItem(l.numeroSerial));
        if (l.autocod == selecionar)
            linha = r;
    }
    m_reconstruindo = false;
    if (!m_lista.isEmpty()) {
        DBGrid1->setCurrentCell(linha, 0);
        Mostrar(m_lista[linha].autocod);
    }
}

void TFRMEquipamento::Mostrar(int autocod)
{
    edtCodigo->clear();
    Limpar();
    const std::optional<EquipamentoDoCliente> e = regras().Carregar(autocod);
    const TT_CLI cliente = ClienteDoRegistro();
    lbcliente->setText(u"%1 - %2"_s.arg(CDCLI.toInt(), 6, 10, QChar(u'0')).arg(cliente.field(u"DECLI").toString().trimmed()));
    if (!e) {
        m_equipamento = {};
        IrParaADescricao();
        return;
    }
    m_equipamento = *e;
    edtCodigo->setText(QString::number(e->autocod));
    for (auto it = textos.cbegin(); it != textos.cend(); ++it)
        it.value()->setText(e->texto(it.key()));
    for (auto it = datas.cbegin(); it != datas.cend(); ++it)
        it.value()->setText(e->datas.value(it.key()).toString(u"dd/MM/yyyy"_s));
    edtObs->setPlainText(e->texto(u"OBSERVACAO"_s));
    SelecionarTexto(cbBairro, e->texto(u"BAIRRO_INST"_s));
    SelecionarTexto(cbZona, e->texto(u"ZONA_INST"_s));
    SelecionarTexto(cbCidade, e->texto(u"CIDADE_INST"_s));
    SelecionarTexto(cbUF, e->texto(u"UF_INST"_s));
}

TT_CLI TFRMEquipamento::ClienteDoRegistro()
{
    return ConsultasDoCadastroDeClientes(m_contexto.DM().Conexao()).EnderecoEFonesDoCliente(CDCLI.toInt());
}

EquipamentoDoCliente TFRMEquipamento::DaTela() const
{
    EquipamentoDoCliente e = m_equipamento;
    for (auto it = textos.cbegin(); it != textos.cend(); ++it)
        e.textos.insert(it.key(), it.value()->text().trimmed());
    e.textos.insert(u"OBSERVACAO"_s, edtObs->toPlainText());
    e.textos.insert(u"BAIRRO_INST"_s, cbBairro->currentText().trimmed());
    e.textos.insert(u"ZONA_INST"_s, cbZona->currentText().trimmed());
    e.textos.insert(u"CIDADE_INST"_s, cbCidade->currentText().trimmed());
    e.textos.insert(u"UF_INST"_s, cbUF->currentText().trimmed());
    // A blank date field leaves the stored date alone.
    e.datas.clear();
    for (auto it = datas.cbegin(); it != datas.cend(); ++it)
        if (DataDaCaixa(it.value()).isValid())
            e.datas.insert(it.key(), DataDaCaixa(it.value()));
    return e;
}

void TFRMEquipamento::btnIncluirClick()
{
    edtCodigo->clear();
    Limpar();
    m_equipamento = {};
    IrParaADescricao();
}

void TFRMEquipamento::btnEditarClick()
{
    IrParaADescricao();
}

void TFRMEquipamento::IrParaADescricao()
{
    // From the address page as well: the description's page comes first.
    paginas->setCurrentIndex(0);
    textos.value(u"DESCEQUIP"_s)->setFocus();
}

void TFRMEquipamento::btnSalvarClick()
{
    Salvar();
}

bool TFRMEquipamento::MostrarNumeroDigitado()
{
    const QString numero = edtCodigo->text().trimmed();
    if (numero.isEmpty())
        return true;
    // A number past what a number holds reads as 0, the blank piece's: it
    // names no piece, and neither does 0.
    bool lido = false;
    const int codigo = numero.toInt(&lido);
    if (lido && codigo > 0 && codigo == m_equipamento.autocod)
        return true;
    if (!lido || codigo <= 0 || !regras().Carregar(codigo)) {
        MensagemOK(u"Equipamento não encontrado!"_s);
        edtCodigo->setFocus();
        return false;
    }
    Mostrar(codigo);
    return true;
}

bool TFRMEquipamento::Salvar()
{
    // Saved by its key the button leaves the focus in the number, whose exit
    // then never runs: the piece saved is the one the number names.
    if (!MostrarNumeroDigitado())
        return false;
    // The same from a period or a current date: their next date is worked
    // out as leaving them would, so what is stored agrees with the period.
    QWidget *foco = focusWidget();
    for (const bool refil : {true, false})
        if (foco == textos.value(refil ? u"PERIODO_FILTRO"_s : u"PERIODO_HIGIENE"_s)
            || foco == datas.value(refil ? u"FILTRO_ATUAL"_s : u"HIGIENE_ATUAL"_s))
            CalcularProxima(refil);
    // A date typed that is no date is refused with its field, never left
    // out of the save without a word.
    for (auto it = datas.cbegin(); it != datas.cend(); ++it) {
        try {
            vx::DataDaCaixa(it.value(), m_rotulosDasDatas.value(it.key()));
        } catch (const Error &x) {
            MensagemDoErro(x);
            paginas->setCurrentIndex(0);
            it.value()->setFocus();
            return false;
        }
    }
    EquipamentoDoCliente e = DaTela();
    if (edtCodigo->text().trimmed().isEmpty())
        e.autocod = 0;
    try {
        // A piece is always some customer's: one stored for no customer
        // would show in nobody's list.
        const TT_CLI cliente = ClienteDoRegistro();
        if (CDCLI.trimmed().toInt() <= 0 || cliente.field(u"CDCLI").toInt() <= 0)
            throw Error(u"Equipamento não gravado: cliente não informado ou não cadastrado."_s);
        e.idCliente = CDCLI.toInt();
        e.empcli = cliente.field(u"CDEMP").toInt();
        const int codigo = regras().Salvar(e, NomeDoComputador(), m_contexto.UsuarioAtual().CDUSU().trimmed());
        m_equipamento = e;
        ListarEquipamentos(codigo);
    } catch (const Error &x) {
        MensagemDoErro(x);
        return false;
    }
    return true;
}

void TFRMEquipamento::btnExcluirClick()
{
    // As the save: the piece deleted is the one the typed number names.
    if (!MostrarNumeroDigitado())
        return;
    // The question comes first; with no piece on screen "Sim" removes nothing,
    // nor with the number emptied by hand: the screen then names no stored
    // piece, and a save would store it as a new one.
    if (!MensagemSimNao(u"Deseja Excluir O Equipamento?"_s) || m_equipamento.autocod <= 0
        || edtCodigo->text().trimmed().isEmpty())
        return;
    try {
        regras().Excluir(m_equipamento.autocod);
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    m_equipamento = {};
    edtCodigo->clear();
    Limpar();
    ListarEquipamentos(0);
}

void TFRMEquipamento::btnconfirmarClick()
{
    // An unsaved piece is handed to no order; the register stays open.
    if (!Salvar())
        return;
    if (FChamadoPeloVendas && AoConfirmar) {
        try {
            AoConfirmar(m_equipamento);
        } catch (const Error &e) {
            MensagemOK(u"Erro: "_s + e.message());
        }
    }
    accept();
}

void TFRMEquipamento::btnAgendarClick()
{
    // As the save: the piece scheduled is the one the typed number names.
    if (!MostrarNumeroDigitado())
        return;
    m_contexto.AbrirTela(u"TfrmAgenda"_s, {{u"equipamento"_s, m_equipamento.autocod}, {u"codcli"_s, CDCLI.toInt()}});
}

void TFRMEquipamento::btnOrdemdeServicoClick()
{
    if (!MostrarNumeroDigitado())
        return;
    // A registered piece starts the order for its customer, with its serial
    // number as the customer's order number; none, a plain new order.
    const bool registrado = m_equipamento.autocod > 0;
    const int cliente = registrado ? (m_equipamento.idCliente > 0 ? m_equipamento.idCliente : CDCLI.toInt()) : 0;
    const int empresa = registrado ? (m_equipamento.empcli > 0 ? m_equipamento.empcli : empcli.toInt()) : 0;
    const QString serial = registrado ? m_equipamento.texto(u"NUMERO_SERIAL"_s).trimmed() : QString();
    if (m_contexto.AbrirTela(u"TForm_Vendas"_s, {{u"cdcli"_s, cliente}, {u"empcli"_s, empresa}, {u"serial"_s, serial}}))
        accept();
}

void TFRMEquipamento::CalcularProxima(bool refil)
{
    QLineEdit *caixaDoPeriodo = textos.value(refil ? u"PERIODO_FILTRO"_s : u"PERIODO_HIGIENE"_s);
    // No period is a period of 0: the next date is the current one.
    if (caixaDoPeriodo->text().trimmed().isEmpty())
        caixaDoPeriodo->setText(u"0"_s);
    const QString periodo = caixaDoPeriodo->text();
    const QDate atual = DataDaCaixa(datas.value(refil ? u"FILTRO_ATUAL"_s : u"HIGIENE_ATUAL"_s));
    const bool meses = (refil ? rbRefilMeses : rbHigieneMeses)->isChecked();
    const QDate proxima =
        ProximaDataDoEquipamento(periodo, atual, meses ? UnidadeDoPeriodo::Meses : UnidadeDoPeriodo::Dias);
    if (proxima.isValid()) {
        datas.value(refil ? u"PROX_FILTRO"_s : u"PROX_HIGIENE"_s)->setText(proxima.toString(u"dd/MM/yyyy"_s));
        return;
    }
    // A period too long for any date leaves the next date as it was, and
    // says so once: the message taking the keyboard leaves the field again.
    if (!atual.isValid() || m_avisandoPeriodo)
        return;
    const QScopedValueRollback<bool> avisando(m_avisandoPeriodo, true);
    MensagemOK(u"Período grande demais: a próxima data passaria de 31/12/9999."_s);
}

void TFRMEquipamento::MesmoEnderecoDoCliente(bool marcado)
{
    if (!marcado)
        return;
    if (!MensagemSimNao(u"Deseja importar os dados do endereço padrão para este equipamento?"_s)) {
        // Declined, the address is not the customer's: the box says so and
        // ticking it again asks again.
        const QSignalBlocker semPergunta(cbMesmoEndereco);
        cbMesmoEndereco->setChecked(false);
        return;
    }
    const TT_CLI c = ClienteDoRegistro();
    auto campo = [&c](const char *nome) { return c.field(QString::fromLatin1(nome)).toString().trimmed().toUpper(); };
    textos.value(u"ENDERECO_INST"_s)->setText(campo("ENDCLI"));
    textos.value(u"NUMERO_INST"_s)->setText(campo("NUMCLI"));
    textos.value(u"COMPLEMENTO_INST"_s)->setText(campo("COMPCLI"));
    textos.value(u"CEP_INST"_s)->setText(campo("CEPCLI"));
    textos.value(u"PONTO_REFERENCA_INST"_s)->setText(campo("PREFCLI"));
    SelecionarTexto(cbBairro, campo("BAICLI"));
    SelecionarTexto(cbCidade, campo("CIDCLI"));
    SelecionarTexto(cbUF, campo("ESTCLI"));
}

QString TFRMEquipamento::Telefone(const QString &ddd, const QString &numero)
{
    const QString area = ddd.trimmed();
    return area.isEmpty() ? numero.trimmed() : u"(%1) %2"_s.arg(area, numero.trimmed());
}

void TFRMEquipamento::pnFoneClick()
{
    if (lstTelefones->isVisible()) {
        gbTelefones->hide();
        return;
    }
    lstTelefones->clear();
    const TT_CLI c = ClienteDoRegistro();
    const QString ddd = c.field(u"DDDCLI").toString().trimmed();
    for (const char *campo : {"FONECLI", "FAXCLI", "CELCLI", "FONERESPCLI"}) {
        const QString numero = c.field(QString::fromLatin1(campo)).toString().trimmed();
        if (numero.isEmpty())
            continue;
        const QString entrada = Telefone(ddd, numero);
        if (entrada != pnFone->text())
            lstTelefones->addItem(entrada);
    }
    gbTelefones->show();
}

bool TFRMEquipamento::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == DBGrid1 && evento->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(evento)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            edtCodigo->setFocus();
            return true;
        }
        if (k == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFRMEquipamento::keyPressEvent(QKeyEvent *evento)
{
    // Esc hides the phone list and closes nothing: only the list's Esc and
    // "&Sair" close the register, so a key never loses what was typed.
    if (evento->key() == Qt::Key_Escape) {
        gbTelefones->hide();
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

} // namespace vx::registers

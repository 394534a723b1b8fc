/*
 * Lets the user edit an import declaration in place, and the vehicle data of one invoice row. Both
 * dialogs create their controls in the constructor, wire keys and buttons, and only then fill the
 * boxes, so loading relies on the controls already existing. Edits stay in the controls until
 * "Salvar" reads them back; a bad date or vehicle number raises an Error that is caught there and
 * shown, and neither save closes its window. The import dialog holds a reference to the caller's
 * record, while the vehicle dialog holds a row index and writes through RegrasDaNota.
 */
#include "fiscal/nfe/forms/DialogosDoItem.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/ListaAoAbrir.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "fiscal/nfe/emissao/RegrasDaNota.h"
#include "fiscal/nfe/forms/ControlesDaNFe.h"
#include "fiscal/nfe/forms/ModelosDaNota.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::nfe {

using controles::botao;
using controles::emMaiusculas;
const auto edit = controles::campo;

namespace {

// With no `itens` the box starts empty, as cbUF does until FormShow fills it. With entries Qt
// selects the first one, so a list that must start blank has to be set to index -1 afterwards.
QComboBox *lista(QWidget *dono, const char *nome, const QStringList &itens = {})
{
    auto *c = new QComboBox(dono);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItems(itens);
    return c;
}

const QString SoNumeros = u"\rInforme somente números!"_s;

// Dates before 1900 count as not filled in: 31/12/1899 leaves the edit blank, 01/01/1900 is shown.
bool dataValida(const QDateTime &d) { return d.isValid() && d.date() >= QDate(1900, 1, 1); }

// A date edit's text: blank when the mask is empty, else the date or nothing.
std::optional<QDateTime> lerData(const QLineEdit *e, const QString &campo)
{
    // The input mask keeps its separators in text(), so an untouched date reads as "//" and not as
    // an empty string. Both mean no date, and a null QDateTime goes back to the record.
    const QString t = e->text().trimmed();
    if (t.isEmpty() || t == u"//"_s)
        return QDateTime();
    // The whole text must match the format: "05/03/2024" is read as 5 March, while a half-typed
    // "05/03/" or an impossible "31/02/2024" raises with the label of the box. The result
    // therefore holds a value whenever the function returns.
    const QDate d = QDate::fromString(t, u"dd/MM/yyyy"_s);
    if (!d.isValid())
        throw Error(u"Data inválida em \""_s + campo + u"\": "_s + e->text());
    // A null QTime beside a valid date gives midnight.
    return QDateTime(d, QTime());
}

} // namespace

// ---- Import declaration --------------------------------------------------------

TF_DeclaracaoDeImportacao::TF_DeclaracaoDeImportacao(shell::IContextoDoMenu &contexto, TT_DI &di, QWidget *parent)
    : QDialog(parent), m_contexto(contexto), m_di(di)
{
    setObjectName(u"F_DeclaracaoDeImportacao"_s);
    setWindowTitle(u"Declaração de Importação"_s);
    edtNumero = edit(this, "edtNumero");
    edtData = edit(this, "edtData");
    edtDataDesemb = edit(this, "edtDataDesemb");
    // The mask supplies the slashes and takes digits only; lerData and FormShow use the matching
    // dd/MM/yyyy layout.
    for (QLineEdit *e : {edtData, edtDataDesemb})
        e->setInputMask(u"99/99/9999;_"_s);
    // Read again each time it drops down: the cities of the state chosen.
    auto *local = new ui::ListaAoAbrir(this);
    local->setObjectName(u"cbLocal"_s);
    local->antes = [this] { cbLocalDropDown(); };
    cbLocal = local;
    cbLocal->setEditable(true);
    cbUF = lista(this, "cbUF");
    cbViaTransp = lista(this, "cbViaTransp", DeclaracoesDaNota::ViasDeTransporte());
    cbIntermedio = lista(this, "cbIntermedio", DeclaracoesDaNota::FormasDeImportacao());
    edtValor = edit(this, "edtValor");
    edtExportador = edit(this, "edtExportador");
    // Routes the keys of this box through eventFilter, where F2 opens the supplier search.
    edtExportador->installEventFilter(this);
    btnPesq = botao(this, "btnPesq", u"F2"_s);
    // A button beside the box, as F2 is: Enter and Tab go past it.
    btnPesq->setFocusPolicy(Qt::NoFocus);
    btnSalvar = botao(this, "btnSalvar", u"Salvar"_s);
    btnSair = botao(this, "btnSair", u"Sair"_s);
    emMaiusculas(edtNumero);

    auto *f = new QFormLayout;
    f->addRow(u"Número:"_s, edtNumero);
    f->addRow(u"Data:"_s, edtData);
    f->addRow(u"UF:"_s, cbUF);
    f->addRow(u"Local:"_s, cbLocal);
    f->addRow(u"Data Desembaraço:"_s, edtDataDesemb);
    f->addRow(u"Via de Transporte:"_s, cbViaTransp);
    f->addRow(u"Forma de Importação:"_s, cbIntermedio);
    f->addRow(u"Valor AFRMM:"_s, edtValor);
    auto *exp = new QHBoxLayout;
    exp->addWidget(edtExportador);
    exp->addWidget(btnPesq);
    f->addRow(u"Exportador:"_s, exp);
    auto *b = new QHBoxLayout;
    b->addWidget(btnSalvar);
    b->addWidget(btnSair);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(f);
    raiz->addLayout(b);

    // Tab and Enter follow the boxes as they are laid out.
    const QList<QWidget *> ordem{edtNumero, edtData,      cbUF,     cbLocal,       edtDataDesemb, cbViaTransp,
                                 cbIntermedio, edtValor, edtExportador, btnSalvar, btnSair};
    // Links each widget to the next; the bound k + 1 stops at the last pair, so the eleven widgets
    // give ten links. The key setup below takes all but the last two entries, so the buttons must
    // stay at the end of the list.
    for (qsizetype k = 0; k + 1 < ordem.size(); ++k)
        setTabOrder(ordem[k], ordem[k + 1]);
    // A point typed in the charge is its comma, as in every number of the
    // program; a point in the text is then only the thousands mark the
    // reformatting wrote, stripped when the value is read.
    ui::TeclasDaTela::de(this)
        .enterAvanca(ordem.first(ordem.size() - 2))
        .somenteDigitos(edtExportador, SoNumeros)
        .decimal(edtValor, u"\rInforme somente números ou a vírgula!"_s);

    connect(btnSalvar, &QPushButton::clicked, this, &TF_DeclaracaoDeImportacao::btnSalvarClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnPesq, &QPushButton::clicked, this, &TF_DeclaracaoDeImportacao::btnPesqClick);
    // Reformats the charge on leaving the box. The marks go before parsing, so "1.234,56" is
    // parsed as "1234,56"; a minus sign goes too, and text that does not parse becomes zero.
    // btnSalvarClick strips the same characters, so the two must be changed together.
    connect(edtValor, &QLineEdit::editingFinished, this, [this] {
        QString t = edtValor->text();
        t.remove(u'.').remove(u'-').remove(u'/');
        const auto v = Currency::parse(t);
        // An amount holds four decimals: a fifth would always be a zero.
        edtValor->setText(FormatarValor(v.value_or(Currency()), 2, 4));
    });
    // A new state reloads the cities at once; FormShow blocks this signal while it fills the box
    // itself.
    connect(cbUF, &QComboBox::currentTextChanged, this, [this] { cbLocalDropDown(); });
    FormShow();
}

// Runs while the screen is still whole; the QDialog base destroys the child controls only after
// this body, and by then their signals no longer reach it.
TF_DeclaracaoDeImportacao::~TF_DeclaracaoDeImportacao() { controles::desligarDosFilhos(this); }

// Blocks until the window closes and ignores how it was closed. The reference returned is the
// caller's own record, changed only if "Salvar" was pressed; leaving by "Sair" afterwards does not
// undo that.
TT_DI &TF_DeclaracaoDeImportacao::execute()
{
    exec();
    return m_di;
}

// Resets the boxes to the current company's defaults first, then lays the record's values over
// them, so a new declaration starts with the company's city and state.
void TF_DeclaracaoDeImportacao::FormShow()
{
    const TT_EMP &empresa = m_contexto.EmpresaAtual();
    edtNumero->clear();
    edtData->clear();
    edtDataDesemb->clear();
    cbLocal->clear();
    // The first entry added to an empty combo becomes the current one, so the company's city shows
    // without being selected explicitly.
    cbLocal->addItem(empresa.CIDEMP().trimmed());
    cbViaTransp->setCurrentIndex(-1);
    cbIntermedio->setCurrentIndex(-1);
    edtValor->clear();
    // Clearing and refilling would change the current state several times, and each change would
    // run the city query through cbLocalDropDown.
    cbUF->blockSignals(true);
    cbUF->clear();
    auto q = m_contexto.DM().ConexaoDeConsulta().exec(u"SELECT UF FROM T_UF ORDER BY UF"_s);
    while (q.next())
        cbUF->addItem(q.value(0).toString().trimmed());
    cbUF->setCurrentText(empresa.ESTEMP().trimmed());
    cbUF->blockSignals(false);

    edtNumero->setText(m_di.NDI());
    if (dataValida(m_di.DDI()))
        edtData->setText(m_di.DDI().toString(u"dd/MM/yyyy"_s));
    // A blank place or state in the record keeps the company's value set above.
    if (!m_di.xLocDesemb().trimmed().isEmpty())
        cbLocal->setCurrentText(m_di.xLocDesemb());
    if (!m_di.UFDesemb().trimmed().isEmpty() && m_di.UFDesemb().trimmed() != empresa.ESTEMP().trimmed()) {
        // Blocked again so that loading a record does not query the cities; the list is read when
        // the box drops down. The box is not editable, so a state absent from T_UF leaves the
        // selection unchanged.
        cbUF->blockSignals(true);
        cbUF->setCurrentText(m_di.UFDesemb().trimmed());
        cbUF->blockSignals(false);
    }
    if (dataValida(m_di.dDesemb()))
        edtDataDesemb->setText(m_di.dDesemb().toString(u"dd/MM/yyyy"_s));
    // The record holds the text of the entry, not its position. An empty or unknown text gives -1,
    // which shows no selection.
    cbViaTransp->setCurrentIndex(m_di.tpViaTransp().isEmpty() ? -1 : cbViaTransp->findText(m_di.tpViaTransp()));
    cbIntermedio->setCurrentIndex(m_di.tpIntermedio().isEmpty() ? -1 : cbIntermedio->findText(m_di.tpIntermedio()));
    edtValor->setText(FormatarValor(Currency::fromDouble(m_di.vAFRMM()), 2, 2));
    edtExportador->setText(m_di.cExportador());
}

// Runs both before the list drops down and when the state changes.
void TF_DeclaracaoDeImportacao::cbLocalDropDown()
{
    // Clearing the list would lose what is typed or loaded. The text is put back at the end, and
    // since the box is editable it stays even when the chosen state has no such city.
    const QString atual = cbLocal->currentText();
    cbLocal->clear();
    auto q = m_contexto.DM().ConexaoDeConsulta().exec(u"SELECT DECID FROM T_CID WHERE UF = ? ORDER BY DECID"_s,
                                                    {cbUF->currentText()});
    while (q.next())
        cbLocal->addItem(q.value(0).toString().trimmed());
    cbLocal->setCurrentText(atual);
}

// Copies the controls into the caller's record and returns true, or shows the Error and returns
// false. The window stays open in both cases.
bool TF_DeclaracaoDeImportacao::btnSalvarClick()
{
    try {
        m_di.SetNDI(edtNumero->text().trimmed());
        // Dereferencing needs no test, because lerData either returns a value or raises.
        m_di.SetDDI(*lerData(edtData, u"Data:"_s));
        m_di.SetxLocDesemb(cbLocal->currentText());
        m_di.SetUFDesemb(cbUF->currentText());
        m_di.SetdDesemb(*lerData(edtDataDesemb, u"Data Desembaraço:"_s));
        // Stores the full entry text, the same form FormShow looks up with findText; no selection
        // stores an empty text.
        m_di.SettpViaTransp(cbViaTransp->currentText());
        m_di.SettpIntermedio(cbIntermedio->currentText());
        // Takes the thousands points out before parsing, as on leaving the box: "1.500,00" is
        // parsed as "1500,00". A blank box stores 0.
        QString t = edtValor->text();
        t.remove(u'.').remove(u'-').remove(u'/');
        m_di.SetvAFRMM(t.trimmed().isEmpty() ? 0.0 : Currency::parse(t).value_or(Currency()).toDouble());
        m_di.SetcExportador(edtExportador->text());
        return true;
    } catch (const Error &e) {
        MensagemDoErro(e);
        return false;
    }
}

// Reached from the button and from F2. The search lists suppliers by description, city and code,
// and hands back the code.
void TF_DeclaracaoDeImportacao::btnPesqClick()
{
    shell::PedidoDeConsulta p;
    p.tabela = u"t_for"_s;
    p.campos = QStringList{u"defor"_s, u"cidfor"_s, u"cdfor"_s};
    p.titulos = QStringList{u"Descrição"_s, u"Cidade"_s, u"Código"_s};
    p.campoRetorno = u"cdfor"_s;
    try {
        const auto r = m_contexto.Dialogos().Consultar(p);
        // An empty answer keeps the exporter already in the box.
        if (!r.valor.isEmpty())
            edtExportador->setText(r.valor);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

bool TF_DeclaracaoDeImportacao::eventFilter(QObject *objeto, QEvent *evento)
{
    // Only F2 in the exporter box is taken here; returning true stops the key from reaching the
    // edit as well. Everything else goes on to QDialog.
    if (objeto == edtExportador && evento->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F2) {
        btnPesqClick();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

// ---- Vehicle ---------------------------------------------------------------------

TF_DadosDoVeiculos::TF_DadosDoVeiculos(RegrasDaNota &regras, int linha, QWidget *parent)
    : QDialog(parent), m_regras(regras), m_linha(linha)
{
    namespace L = ListasDoVeiculo;
    setObjectName(u"F_DadosDoVeiculos"_s);
    setWindowTitle(u"Dados do Veículo"_s);
    cbTipoOperacao = lista(this, "cbTipoOperacao", L::TipoDeOperacao());
    edtChassi = edit(this, "edtChassi");
    edtChassi->setMaxLength(17);
    edtSerie = edit(this, "edtSerie");
    edtPesoLiquido = edit(this, "edtPesoLiquido");
    cbTipoCombustivel = lista(this, "cbTipoCombustivel", L::Combustivel());
    edtCodigoMarca = edit(this, "edtCodigoMarca");
    edtAnoFabricacao = edit(this, "edtAnoFabricacao");
    cbEspecie = lista(this, "cbEspecie", L::Especie());
    edtCor = edit(this, "edtCor");
    cbCodigoCor = lista(this, "cbCodigoCor", L::Cor());
    edtDescricaoCor = edit(this, "edtDescricaoCor");
    cbCondicoesVeiculo = lista(this, "cbCondicoesVeiculo", L::Condicoes());
    edtCapacidadetracao = edit(this, "edtCapacidadetracao");
    edtCapacidadeLotacao = edit(this, "edtCapacidadeLotacao");
    edtNumeroMotor = edit(this, "edtNumeroMotor");
    edtPotencia = edit(this, "edtPotencia");
    edtPesoBruto = edit(this, "edtPesoBruto");
    edtDistanciaEixos = edit(this, "edtDistanciaEixos");
    edtAnoModelo = edit(this, "edtAnoModelo");
    cbTipoVeiculo = lista(this, "cbTipoVeiculo", L::TipoDeVeiculo());
    edtTipoPintura = edit(this, "edtTipoPintura");
    cbCondicaoVIN = lista(this, "cbCondicaoVIN", L::CondicaoVIN());
    edtCilindradas = edit(this, "edtCilindradas");
    cbRestricao = lista(this, "cbRestricao", L::Restricao());
    btnSalvar = botao(this, "btnSalvar", u"Salvar"_s);
    btnFechar = botao(this, "btnFechar", u"Fechar"_s);
    // Must come after the last edit is created, since it reaches only the children that exist now.
    // It acts on typing alone, so values that mostrar sets keep their case.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        emMaiusculas(e);

    auto *f = new QFormLayout;
    // One table drives both the form rows and the order in which Enter advances, so a control
    // added here gets both.
    const QList<std::pair<QString, QWidget *>> campos{
        {u"Tipo de operação:"_s, cbTipoOperacao}, {u"Chassi:"_s, edtChassi}, {u"Série:"_s, edtSerie},
        {u"Peso líquido:"_s, edtPesoLiquido}, {u"Tipo de combustível:"_s, cbTipoCombustivel},
        {u"Código marca/modelo:"_s, edtCodigoMarca}, {u"Ano fabricação:"_s, edtAnoFabricacao},
        {u"Espécie:"_s, cbEspecie}, {u"Cor:"_s, edtCor}, {u"Código da cor:"_s, cbCodigoCor},
        {u"Descrição da cor:"_s, edtDescricaoCor}, {u"Condições do veículo:"_s, cbCondicoesVeiculo},
        {u"Capacidade máxima de tração:"_s, edtCapacidadetracao},
        {u"Capacidade máxima de lotação:"_s, edtCapacidadeLotacao}, {u"Número motor:"_s, edtNumeroMotor},
        {u"Potência:"_s, edtPotencia}, {u"Peso bruto:"_s, edtPesoBruto}, {u"Distância Eixos:"_s, edtDistanciaEixos},
        {u"Ano modelo Fab:"_s, edtAnoModelo}, {u"Tipo de veículo:"_s, cbTipoVeiculo},
        {u"Tipo de pintura:"_s, edtTipoPintura}, {u"Condição VIN:"_s, cbCondicaoVIN},
        {u"Cilindradas:"_s, edtCilindradas}, {u"Restrição:"_s, cbRestricao}};
    for (const auto &[rotulo, w] : campos)
        f->addRow(rotulo, w);
    auto *b = new QHBoxLayout;
    b->addWidget(btnSalvar);
    b->addWidget(btnFechar);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(f);
    raiz->addLayout(b);
    QList<QWidget *> controles;
    for (const auto &campo : campos)
        controles << campo.second;
    // The last list hands over to "Salvar", next in the Tab order.
    // A point typed in a weight, the power or the displacement is its comma.
    auto &teclas = ui::TeclasDaTela::de(this).enterAvanca(controles).somenteDigitos(edtTipoPintura, SoNumeros);
    // These are the same four boxes that ler reads as decimal values; the other numeric ones are
    // read as whole numbers.
    for (QLineEdit *e : {edtPesoLiquido, edtPotencia, edtPesoBruto, edtCilindradas})
        teclas.decimal(e);
    connect(btnSalvar, &QPushButton::clicked, this, &TF_DadosDoVeiculos::btnSalvarClick);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);

    // The sign is tested before the cast, which would turn -1 into a huge index. With a row out of
    // range the boxes stay unfilled and btnSalvarClick refuses to write.
    if (m_linha >= 0 && std::size_t(m_linha) < m_regras.itens.size()) {
        const ItemDaNota &it = m_regras.itens[std::size_t(m_linha)];
        cditem = it.cditem;
        cdemp = it.cdemp;
        seq = it.seq;
        numnf = it.numnf;
        mostrar(it.veiculo);
    }
    cbTipoOperacao->setFocus();
}

// Counterpart of ler: a field added to one needs its match in the other, or opening and saving
// would lose it.
void TF_DadosDoVeiculos::mostrar(const VeiculoDoItem &v)
{
    namespace L = ListasDoVeiculo;
    // The stored codes are list positions of the original lists.
    cbTipoOperacao->setCurrentIndex(L::IndiceDoCodigo(L::TipoDeOperacao(), v.tpOp));
    edtChassi->setText(v.chassi);
    edtSerie->setText(v.nSerie);
    edtPesoLiquido->setText(FormatarValor(v.pesoL, 0, 4));
    cbTipoCombustivel->setCurrentIndex(L::IndiceDoCodigo(L::Combustivel(), v.tpComb));
    edtCodigoMarca->setText(QString::number(v.cMod));
    edtAnoFabricacao->setText(QString::number(v.anoFab));
    cbEspecie->setCurrentIndex(L::IndiceDoCodigo(L::Especie(), v.espVeic));
    edtDescricaoCor->setText(v.xCor);
    // A code of zero or less shows the first entry without a lookup; the colour code below follows
    // the same rule.
    cbCondicoesVeiculo->setCurrentIndex(v.condVeic > 0 ? L::IndiceDoCodigo(L::Condicoes(), v.condVeic) : 0);
    edtCapacidadetracao->setText(QString::number(v.cmt));
    edtCapacidadeLotacao->setText(QString::number(v.lota));
    edtNumeroMotor->setText(v.nMotor);
    edtPotencia->setText(FormatarValor(v.pot, 0, 4));
    edtPesoBruto->setText(FormatarValor(v.pesoB, 0, 4));
    edtDistanciaEixos->setText(QString::number(v.dist));
    edtAnoModelo->setText(QString::number(v.anoMod));
    // The vehicle type is stored as the list position itself, so 3 selects the fourth entry. A
    // value outside the list falls back to the first, and reordering the list would change the
    // meaning of saved rows.
    cbTipoVeiculo->setCurrentIndex(v.tpVeic >= 0 && v.tpVeic < cbTipoVeiculo->count() ? v.tpVeic : 0);
    edtTipoPintura->setText(QString::number(v.tpPint));
    // "R" selects position 1 and "N" position 2, while other values select 0. ler stores the first
    // letter of the entry's text, so the texts and this mapping must agree.
    cbCondicaoVIN->setCurrentIndex(v.vin == u"R"_s ? 1 : v.vin == u"N"_s ? 2 : 0);
    edtCilindradas->setText(FormatarValor(v.cilin, 0, 4));
    // The colour code shown is the DENATRAN one (saving writes it to both).
    cbCodigoCor->setCurrentIndex(v.cCorDenatran > 0 ? L::IndiceDoCodigo(L::Cor(), v.cCorDenatran) : 0);
    cbRestricao->setCurrentIndex(L::IndiceDoCodigo(L::Restricao(), v.tpRest));
}

// Builds a separate record and leaves the row alone, so an Error raised at any box discards the
// whole reading.
VeiculoDoItem TF_DadosDoVeiculos::ler() const
{
    namespace L = ListasDoVeiculo;
    // A blank box is 0. `ok` is also false for a blank, hence the second test before raising;
    // "12a" raises, and so does "1,5", because only whole numbers pass.
    const auto numero = [](const QLineEdit *e) {
        bool ok = false;
        const int n = e->text().trimmed().isEmpty() ? 0 : e->text().trimmed().toInt(&ok);
        if (!ok && !e->text().trimmed().isEmpty())
            throw Error(u"Valor inválido: "_s + e->text());
        return n;
    };
    // Decimal counterpart of `numero`: raises when LerValor finds no value in the text.
    const auto valor = [](const QLineEdit *e) {
        const auto v = LerValor(e->text());
        if (!v)
            throw Error(u"Valor inválido: "_s + e->text());
        return *v;
    };
    VeiculoDoItem v;
    v.tpOp = L::Codigo(cbTipoOperacao->currentText(), u"Tipo de operação:"_s);
    v.chassi = edtChassi->text();
    v.nSerie = edtSerie->text();
    v.pesoL = valor(edtPesoLiquido);
    v.tpComb = L::Codigo(cbTipoCombustivel->currentText(), u"Tipo de combustível:"_s);
    v.cMod = numero(edtCodigoMarca);
    v.anoFab = numero(edtAnoFabricacao);
    v.espVeic = L::Codigo(cbEspecie->currentText(), u"Espécie:"_s);
    v.cCor = L::Codigo(cbCodigoCor->currentText(), u"Código da cor:"_s);
    v.cCorDenatran = v.cCor;
    v.xCor = edtDescricaoCor->text();
    v.condVeic = L::Codigo(cbCondicoesVeiculo->currentText(), u"Condições do veículo:"_s);
    v.cmt = numero(edtCapacidadetracao);
    v.lota = numero(edtCapacidadeLotacao);
    v.nMotor = edtNumeroMotor->text();
    v.pot = valor(edtPotencia);
    v.pesoB = valor(edtPesoBruto);
    v.dist = numero(edtDistanciaEixos);
    v.anoMod = numero(edtAnoModelo);
    // Saves the position, as mostrar expects; no selection counts as 0.
    v.tpVeic = cbTipoVeiculo->currentIndex() < 0 ? 0 : cbTipoVeiculo->currentIndex();
    v.tpPint = edtTipoPintura->text().trimmed().isEmpty() ? 0 : numero(edtTipoPintura);
    v.vin = cbCondicaoVIN->currentText().left(1);
    v.cilin = valor(edtCilindradas);
    v.tpRest = L::Codigo(cbRestricao->currentText(), u"Restrição:"_s);
    return v;
}

bool TF_DadosDoVeiculos::btnSalvarClick()
{
    // Checks the row again at save time, since only its index is held. A row that is not there
    // returns false with no message.
    if (m_linha < 0 || std::size_t(m_linha) >= m_regras.itens.size())
        return false;
    try {
        // Everything is read before the row is touched, so a rejected value leaves the item as it
        // was. The update then replaces only its vehicle group.
        const VeiculoDoItem v = ler();
        m_regras.AtualizarItemLeve(std::size_t(m_linha), [&v](ItemDaNota &it) { it.veiculo = v; });
    } catch (const Error &e) {
        MensagemDoErro(e);
        return false;
    }
    return true;
}

} // namespace vx::nfe

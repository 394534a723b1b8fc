/*
 * Builds the dispatch dialogs: the items of an order or an exchange, the delivery address, the
 * day's forecast, an order's delivery status, the quick load, vehicle references, and the
 * registers of crew, fleet, routes and zones. They take the database connection from the menu
 * context, read through free functions and show the data in grids or boxes. The registers share
 * one cycle: Novo empties the boxes and the loaded record, a key box or a search loads one, and
 * saving or deleting ends in Novo again. Where a write throws Error, the message is shown and the
 * window stays open with its contents. setupExpedicaoScreens registers screens under their class
 * names.
 */
#include "sales/forms/TelasDaExpedicao.h"

#include "core/ui/AberturaDaJanela.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TStyles.h"
#include "core/ui/TeclasDaTela.h"
#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "registers/forms/Controles.h"
#include "sales/forms/ComunsDaExpedicao.h"
#include "sales/forms/TF_AutRom.h"
#include "sales/forms/TF_BaixaEnt.h"
#include "sales/forms/ConsultasDePendentes.h"
#include "sales/forms/TF_ConsMapaEnt.h"
#include "sales/forms/TF_ConsRotaTec.h"
#include "sales/forms/TF_FatPedido.h"
#include "sales/forms/Tf_ConsRom.h"
#include "sales/forms/Tfrmconsimediata.h"
#include "sales/forms/Tfrmdesagrupar.h"
#include "sales/forms/Tfrmlistacanceladas.h"
#include "sales/forms/TF_MontCarga.h"
#include "sales/forms/TF_Separacao.h"
#include "sales/forms/Tfrmbaixaimed.h"
#include "sales/forms/Tf_CadOCVeic.h"
#include "stock/forms/VisualizadoresDoProduto.h"
#include "fiscal/nfse/forms/Tf_DescItemNfe.h"
#include "sales/orders/consultation/ReferenciaDoPedido.h"
#include "sales/orders/expedition/DialogosDaEntrega.h"
#include "sales/orders/expedition/ItensDaVenda.h"
#include "sales/orders/expedition/PortariaDeCargas.h"
#include "sales/reports/ImpressosDaExpedicao.h"
#include "core/util/Clock.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"

#include <QTabWidget>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::sales {

using namespace expedicao;

namespace {

// Upper case is applied unless the caller passes false, as the password box does to keep the text
// as typed.
QLineEdit *caixa(QWidget *dono, const char *nome, int tamanho = 0, bool maiusculas = true)
{
    QLineEdit *e = registers::CaixaDoCadastro(dono, nome, tamanho);
    if (maiusculas)
        registers::EmMaiusculas(e);
    return e;
}

// Reads an amount as typed in Brazilian form: the points are dropped as thousands marks, so
// "1.234,56" reaches the parser as "1234,56". An empty box is zero; text that does not parse
// throws, so callers need a try around it.
Currency valorDe(const QLineEdit *e)
{
    QString t = e->text().trimmed();
    if (t.isEmpty())
        return {};
    t.remove(u'.');
    const std::optional<Currency> v = Currency::parse(t);
    if (!v)
        throw Error(u"Valor inválido: %1"_s.arg(e->text()));
    return *v;
}

// The row under the crew and fleet registers: new, save, delete and close,
// each wired to the screen's own handler.
template<typename Tela>
void barraDoCadastro(Tela *tela, QVBoxLayout *raiz)
{
    // Tela has to offer the four button members and the slots Novo, BitBtn2Click and BitBtn3Click.
    // The slots share their numbers with the object names: 2 saves and 3 deletes.
    auto *barra = new QHBoxLayout;
    raiz->addLayout(barra);
    tela->btNovo = registers::BotaoDaBarra(tela, barra, "BitBtn1", u"Novo"_s);
    tela->btSalvar = registers::BotaoDaBarra(tela, barra, "BitBtn2", u"Salvar"_s);
    tela->btExcluir = registers::BotaoDaBarra(tela, barra, "BitBtn3", u"Excluir"_s);
    tela->btFechar = registers::BotaoDaBarra(tela, barra, "BitBtn5", u"Fechar"_s);
    QObject::connect(tela->btNovo, &QPushButton::clicked, tela, &Tela::Novo);
    QObject::connect(tela->btSalvar, &QPushButton::clicked, tela, &Tela::BitBtn2Click);
    QObject::connect(tela->btExcluir, &QPushButton::clicked, tela, &Tela::BitBtn3Click);
    QObject::connect(tela->btFechar, &QPushButton::clicked, tela, &QDialog::reject);
}

// The row must already exist, so callers set the row count or insert the row first. Values go by
// position, in the order of the grid's titles, and setItem deletes the cell it replaces.
void preencherLinha(QTableWidget *g, int linha, const QStringList &valores)
{
    for (int c = 0; c < valores.size(); ++c)
        g->setItem(linha, c, CelulaDaGrade(valores[c]));
}

} // namespace

// Reads the lines once and keeps them in m_itens for as long as the window lives. Row n of the
// grid is m_itens[n], which itemAtual and linhaMudou rely on, so the rows must not be reordered on
// their own.
Tf_itensVen::Tf_itensVen(shell::IContextoDoMenu &contexto, const ChaveDoPedido &p, QuantidadeDoItem quantidade,
                         int nrrom, int emprom, QWidget *dono)
    : QDialog(dono), m_contexto(contexto), m_pedido(p)
{
    setObjectName(u"f_itensVen"_s);
    setWindowTitle(u"Venda Nº %1"_s.arg(p.nrven));
    auto *raiz = new QVBoxLayout(this);
    DBGrid1 = GradeDaExpedicao(this, "DBGrid1",
                               {u"Código"_s, u"Descrição"_s, u"Und"_s, u"Custo"_s, u"Qtde "_s, u"Valor "_s, u"Desc%"_s,
                                u"Total "_s, u"Emp"_s, u"Já_Entregue?"_s, u"Fórmula"_s, u"Atendente"_s});
    raiz->addWidget(DBGrid1);
    // Costs, taxes and profits are for administrators only.
    const bool administrador = contexto.UsuarioAtual().ADM().trimmed().toUpper() == u"S";
    // Column 3 is the cost. It is hidden, not left out, so the column numbers are the same for
    // both kinds of user.
    DBGrid1->setColumnHidden(3, !administrador);
    m_itens = ItensDaVenda(contexto.DM().Conexao(), p, quantidade, nrrom, emprom);
    const QColor formulado = palette().color(QPalette::Highlight);
    for (const ItemDaVenda &i : std::as_const(m_itens)) {
        const int l = DBGrid1->rowCount();
        DBGrid1->insertRow(l);
        preencherLinha(DBGrid1, l,
                       {QString::number(i.cditem), i.deitem, i.unidade, i.custo.toString(2), i.qtde.toString(2),
                        i.preco.toString(2), i.perdes.toString(2), i.total().toString(2), QString::number(i.cdemp),
                        i.entregue, i.formulado() ? u"S"_s : u"N"_s, i.atendente});
        // A formulated line in the highlight colour; for administrators a
        // line sold at a loss in red.
        QColor cor;
        // The order decides: red is set after the highlight and wins. A formulated line with a
        // real profit of -1 is red for an administrator and highlighted for anybody else; a line
        // with neither keeps an invalid QColor and the default text colour.
        if (i.formulado())
            cor = formulado;
        if (administrador && i.lucroReal < Currency())
            cor = QColor(Qt::red);
        if (cor.isValid())
            for (int c = 0; c < DBGrid1->columnCount(); ++c)
                DBGrid1->item(l, c)->setForeground(cor);
    }
    // Under the grid: how many lines, and the observation of the current one.
    auto *rodape = new QHBoxLayout;
    lbqtdeItem = new QLabel(QString::number(DBGrid1->rowCount()) + u" Itens"_s, this);
    lbqtdeItem->setObjectName(u"lbqtdeItem"_s);
    lbobs = new QLabel(this);
    lbobs->setObjectName(u"lbobs"_s);
    lbobs->setWordWrap(true);
    lbFormula = new QLabel(u"F6 - Fórmula"_s, this);
    lbFormula->setObjectName(u"lbFormula"_s);
    lbFormula->hide();
    rodape->addWidget(lbqtdeItem);
    rodape->addWidget(lbobs, 1);
    rodape->addWidget(lbFormula);
    raiz->addLayout(rodape);
    PainelDosCustos = new QWidget(this);
    PainelDosCustos->setObjectName(u"PainelDosCustos"_s);
    auto *custos = new QHBoxLayout(PainelDosCustos);
    custos->setContentsMargins(0, 0, 0, 0);
    // Adds a caption and an empty value label, and stores the label in the member passed by
    // reference, which linhaMudou fills later.
    const auto valor = [this, custos](QLabel *&l, const char *nome, const QString &titulo) {
        custos->addWidget(new QLabel(titulo, PainelDosCustos));
        l = new QLabel(PainelDosCustos);
        l->setObjectName(QString::fromLatin1(nome));
        custos->addWidget(l);
    };
    valor(lbCustOp, "lbCustOp", u"- Custo Op."_s);
    valor(lbTribFed, "lbTribFed", u"- Trib. Federais"_s);
    valor(lbIcms, "lbIcms", u"- Icms"_s);
    valor(lbPisCofins, "lbPisCofins", u"- PisCofins"_s);
    valor(lbLucroReal, "lbLucroReal", u"Lucro Real"_s);
    valor(lbCredIcms, "lbCredIcms", u"+ Crédito ICMS"_s);
    custos->addStretch();
    // The labels exist for everybody, so linhaMudou can write to them without asking who the user
    // is; only the panel's visibility differs.
    PainelDosCustos->setVisible(administrador);
    raiz->addWidget(PainelDosCustos);
    // Connected before the first cell becomes current, so that selecting it below already fills
    // the footer.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int linha) { linhaMudou(linha); });
    DBGrid1->installEventFilter(this);
    // With no lines nothing becomes current: linhaMudou does not run and the footer's labels keep
    // their initial state.
    if (DBGrid1->rowCount() > 0)
        DBGrid1->setCurrentCell(0, 0);
    AplicarFundoDoTema(this, contexto);
    AplicaEstiloNasGrades(this);
    // Each column as wide as its title and texts, and the grid asking for
    // all of them: the window takes that width where the screen has it,
    // not the few columns of a grid's default size.
    DBGrid1->resizeColumnsToContents();
    DBGrid1->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
}

// Gives the line under the cursor, or null when the grid has no current row (-1). The pointer
// leads into m_itens and holds only while that list is unchanged.
const ItemDaVenda *Tf_itensVen::itemAtual() const
{
    const int l = DBGrid1->currentRow();
    return l >= 0 && l < m_itens.size() ? &m_itens.at(l) : nullptr;
}

// Refreshes the footer for a row. A row outside the list blanks the observation, hides the F6 hint
// and sets the amounts to zero, so nothing of the previous line stays behind.
void Tf_itensVen::linhaMudou(int linha)
{
    const ItemDaVenda *i = linha >= 0 && linha < m_itens.size() ? &m_itens.at(linha) : nullptr;
    lbobs->setText(i ? i->obs : QString());
    lbFormula->setVisible(i && i->formulado());
    const Currency zero;
    const std::pair<QLabel *, Currency> valores[] = {
        {lbCustOp, i ? i->custop : zero},         {lbTribFed, i ? i->tribfed : zero},
        {lbIcms, i ? i->icms : zero},             {lbPisCofins, i ? i->piscofins : zero},
        {lbLucroReal, i ? i->lucroReal : zero},   {lbCredIcms, i ? i->credicms : zero}};
    for (const auto &[rotulo, v] : valores)
        rotulo->setText(v.toString(2));
    // No profit, or a loss, stands out.
    const bool semLucro = !(i && i->lucroReal > zero);
    lbLucroReal->setStyleSheet(semLucro ? u"color: red; font-weight: bold"_s : u"color: #00ffff; font-weight: normal"_s);
}

// Borrows the invoice's description dialog as a viewer: the memo is made read-only and the save
// and clear buttons are hidden before it runs.
void Tf_itensVen::DescricaoDaLinha()
{
    const ItemDaVenda *i = itemAtual();
    if (!i)
        return;
    // The invoice line's description texts, of no invoice yet; only read here.
    nfse::Tf_DescItemNfe d(i->cditem, i->empitem, i->registro, 0, this);
    // Joins the two observations and the serial number with spaces; the trim removes the spaces
    // that empty parts leave at the ends.
    d.Preparar((i->obs + u' ' + i->obs2 + u' ' + i->numserie).trimmed(), i->deitem);
    d.Memo1->setReadOnly(true);
    d.btnSalvar->hide();
    d.btnLimpar->hide();
    d.exec();
}

// Goes by the order's key, not by the current line, so it also works with an empty grid. The
// register is put in read-only mode before it opens on the vehicle.
void Tf_itensVen::VeiculoDoPedido()
{
    const TT_VEICULOS veiculo =
        consulta::ReferenciaDoDocumento(m_contexto.DM().Conexao(), m_pedido.nrven, m_pedido.cdemp, u"V"_s);
    Tf_CadOCVeic d(m_contexto, this);
    d.SomenteLeitura();
    d.execute(veiculo);
}

// Opens only for a formulated line, the same condition under which linhaMudou shows the F6 hint.
void Tf_itensVen::FormulaDaLinha()
{
    const ItemDaVenda *i = itemAtual();
    if (!i || !i->formulado())
        return;
    stock::TF_FormulaDoItem d(this);
    d.Abrir(m_contexto.DM().Conexao(), stock::ConsultaDaFormula::ItensDaVenda, int(m_pedido.nrven), m_pedido.cdemp,
            i->deitem, i->empitem);
    d.exec();
}

// The keys are taken from the grid before it handles them. A handled key is swallowed even when
// its action finds nothing to show, as F6 on a line without a formula.
bool Tf_itensVen::eventFilter(QObject *o, QEvent *e)
{
    if (o == DBGrid1 && e->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(e)->key()) {
        case Qt::Key_F1:
            DescricaoDaLinha();
            return true;
        case Qt::Key_F2:
            VeiculoDoPedido();
            return true;
        case Qt::Key_F6:
            FormulaDaLinha();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(o, e);
}

// One entry for both kinds of document: an exchange opens its own grid, anything else the order's
// items. It returns when the window is closed.
void MostrarItensDoPedido(shell::IContextoDoMenu &contexto, const ChaveDoPedido &p, bool troca, QWidget *dono)
{
    if (troca) {
        TF_ItsTroca d(contexto, p.nrven, p.cdemp, dono);
        d.exec();
        return;
    }
    // The requested quantities are shown, with nrrom and emprom both passed as 0.
    Tf_itensVen d(contexto, p, QuantidadeDoItem::Solicitada, 0, 0, dono);
    d.exec();
}

// For a caller that knows the order: the address is read during construction and the boxes are
// filled before the window is shown.
TFtrocaendent::TFtrocaendent(shell::IContextoDoMenu &contexto, ChaveDoPedido pedido, int codcli, int empcli, QWidget *dono)
    : QDialog(dono), m_contexto(contexto), m_pedido(pedido), m_codcli(codcli), m_empcli(empcli)
{
    montar();
    preencher(EnderecoParaEditar(contexto.DM().Conexao(), pedido, codcli, empcli));
}

// For opening by class name, where only the context and the parent can be passed. The order and
// the customer come later as properties, so the reading waits for showEvent.
TFtrocaendent::TFtrocaendent(shell::IContextoDoMenu &contexto, QWidget *dono)
    : QDialog(dono), m_contexto(contexto), m_pelasPropriedades(true)
{
    montar();
}

void TFtrocaendent::montar()
{
    setObjectName(u"Ftrocaendent"_s);
    setWindowTitle(u"Endereço de Entrega"_s);
    auto *raiz = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    raiz->addLayout(campos);
    ed_ende = caixa(this, "ed_ende", 100);
    ed_complem = caixa(this, "ed_complemento", 100);
    ed_bairro = caixa(this, "ed_bairro", 100);
    ed_cep = caixa(this, "ed_cep", 10);
    ed_cidade = caixa(this, "ed_cidade", 100);
    ed_uf = caixa(this, "ed_uf", 2);
    ed_ref = caixa(this, "ed_ref", 100);
    campos->addRow(u"Endereço"_s, ed_ende);
    campos->addRow(u"Complemento"_s, ed_complem);
    campos->addRow(u"Bairro"_s, ed_bairro);
    campos->addRow(u"CEP"_s, ed_cep);
    campos->addRow(u"Cidade"_s, ed_cidade);
    campos->addRow(u"UF"_s, ed_uf);
    campos->addRow(u"Ponto Referência"_s, ed_ref);
    auto *barra = new QHBoxLayout;
    raiz->addLayout(barra);
    Button2 = registers::BotaoDaBarra(this, barra, "Button2", u"&Salvar"_s);
    Button1 = registers::BotaoDaBarra(this, barra, "Button1", u"&Fechar"_s);
    connect(Button2, &QPushButton::clicked, this, &TFtrocaendent::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
    ui::TeclasDaTela::de(this).enterAvanca({ed_ende, ed_complem, ed_bairro, ed_cep, ed_cidade, ed_uf, ed_ref});
}

// Overwrites the seven boxes, also with empty texts; showEvent therefore checks that they are
// blank before calling it.
void TFtrocaendent::preencher(const EnderecoDeEntrega &e)
{
    ed_ende->setText(e.rua);
    ed_complem->setText(e.complemento);
    ed_bairro->setText(e.bairro);
    ed_cep->setText(e.cep);
    ed_cidade->setText(e.cidade);
    ed_uf->setText(e.uf);
    ed_ref->setText(e.referencia);
}

void TFtrocaendent::showEvent(QShowEvent *event)
{
    if (!ui::AberturaDaJanela(event)) {
        QDialog::showEvent(event);
        return;
    }
    // The flag falls before anything is read, so the properties are taken once and a later showing
    // does not replace what the user has typed.
    if (m_pelasPropriedades) {
        m_pelasPropriedades = false;
        // The properties are read through text, so an opener may set them as numbers or strings.
        // One that is not set reads as 0.
        m_pedido = ChaveDoPedido{property("pedido").toString().toLongLong(), property("emp").toString().toInt()};
        m_codcli = property("codcli").toString().toInt();
        m_empcli = property("empcli").toString().toInt();
        // The stored address is read only if the seven boxes are blank. One text put in by the
        // opener, even just the state, keeps the boxes as they are.
        bool vazio = true;
        for (QLineEdit *e : {ed_ende, ed_complem, ed_bairro, ed_cep, ed_cidade, ed_uf, ed_ref})
            vazio = vazio && e->text().isEmpty();
        if (vazio) {
            try {
                preencher(EnderecoParaEditar(m_contexto.DM().Conexao(), m_pedido, m_codcli, m_empcli));
            } catch (const Error &erro) {
                MensagemDoErro(erro);
            }
        }
    }
    QDialog::showEvent(event);
}

// The window closes only after the address is written; on an error it stays open with the typed
// texts. Closing by Button1 writes nothing.
void TFtrocaendent::Button2Click()
{
    // The values go by position: street, complement, district, postal code, city, state,
    // reference. A change in the order of the struct's fields has to be followed here.
    const EnderecoDeEntrega e{ed_ende->text(), ed_complem->text(), ed_bairro->text(), ed_cep->text(),
                              ed_cidade->text(), ed_uf->text(), ed_ref->text()};
    try {
        GravarEnderecoDeEntrega(m_contexto.DM().Conexao(), m_pedido, m_codcli, m_empcli, e);
    } catch (const Error &erro) {
        MensagemDoErro(erro);
        return;
    }
    accept();
}

// Read-only view of an exchange: lines and totals come from one reading, and the sole button
// closes the window.
TF_ItsTroca::TF_ItsTroca(shell::IContextoDoMenu &contexto, qint64 doc, int empven, QWidget *dono) : QDialog(dono)
{
    setObjectName(u"F_ItsTroca"_s);
    setWindowTitle(u"Troca Nº %1"_s.arg(doc));
    AplicarFundoDoTema(this, contexto);
    auto *raiz = new QVBoxLayout(this);
    grade = GradeDaExpedicao(this, "DBGrid1",
                             {u"Código"_s, u"Descrição"_s, u"Fabricante"_s, u"Qtde"_s, u"Valor"_s, u"ST"_s, u"Emp"_s});
    raiz->addWidget(grade);
    const ItensDaTroca t = LerItensDaTroca(contexto.DM().Conexao(), doc, empven);
    // The rows must exist before preencherLinha puts cells in them.
    grade->setRowCount(int(t.linhas.size()));
    for (int i = 0; i < t.linhas.size(); ++i) {
        const auto &l = t.linhas[i];
        // ",0.##": "2", "2,5".
        const QString qtde = NumeroExibido(l.qtde, 2);
        preencherLinha(grade, i,
                       {QString::number(l.cditem), l.deitem, l.fabricante, qtde, l.valor.toString(2), l.st,
                        QString::number(l.cdemp)});
    }
    auto *rodape = new QHBoxLayout;
    raiz->addLayout(rodape);
    lbEntrada = new QLabel(u"Entrada: R$ "_s + t.entrada.toString(2), this);
    lbEntrada->setObjectName(u"lbEntrada"_s);
    lbSaida = new QLabel(u"Saída: R$ "_s + t.saida.toString(2), this);
    lbSaida->setObjectName(u"lbSaida"_s);
    lbTotal = new QLabel(u"Valor Total: R$ "_s + t.total().toString(2), this);
    lbTotal->setObjectName(u"lbTotal"_s);
    QPalette p = lbTotal->palette();
    // Only a total below zero is red; zero is blue like a positive one.
    p.setColor(QPalette::WindowText, t.total() < Currency() ? QColor(Qt::red) : QColor(Qt::blue));
    lbTotal->setPalette(p);
    rodape->addWidget(lbEntrada);
    rodape->addWidget(lbSaida);
    rodape->addWidget(lbTotal);
    auto *fechar = new QPushButton(u"Cancelar"_s, this);
    fechar->setObjectName(u"btCancelar"_s);
    rodape->addWidget(fechar);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
}

// Shows the orders forecast for one day. Weight and district count come ready from PrevisaoDoDia
// and are not summed from the grid.
TF_PrevEntrega::TF_PrevEntrega(shell::IContextoDoMenu &contexto, const QDate &dia, QWidget *dono) : QDialog(dono)
{
    setObjectName(u"F_PrevEntrega"_s);
    setWindowTitle(u"Previsão de Entrega"_s);
    auto *raiz = new QVBoxLayout(this);
    grade = GradeDaExpedicao(this, "DBGrid1",
                             {u"Pedido"_s, u"Cliente"_s, u"Bairro"_s, u"Telefone"_s, u"Peso Kg"_s, u"Vendedor"_s});
    raiz->addWidget(grade);
    const PrevisaoDeEntrega p = PrevisaoDoDia(contexto.DM().Conexao(), dia);
    grade->setRowCount(int(p.linhas.size()));
    for (int i = 0; i < p.linhas.size(); ++i) {
        const auto &l = p.linhas[i];
        preencherLinha(grade, i, {QString::number(l.pedido), l.cliente, l.bairro, l.fone, NumeroExibido(l.peso, 2), l.vendedor});
    }
    // The totals were walked from the first row to the last, where the grid stays.
    if (!p.linhas.isEmpty())
        grade->setCurrentCell(int(p.linhas.size()) - 1, 0);
    auto *rodape = new QHBoxLayout;
    raiz->addLayout(rodape);
    lbPeso = new QLabel(u"Peso Total Kg "_s + NumeroExibido(p.pesoTotal, 2), this);
    lbPeso->setObjectName(u"lbPeso"_s);
    lbBairros = new QLabel(u"Qtde Bairros "_s + relatorios::TextoDaContagem(p.bairros), this);
    lbBairros->setObjectName(u"lbBairros"_s);
    rodape->addWidget(lbPeso);
    rodape->addWidget(lbBairros);
    auto *fechar = registers::BotaoDaBarra(this, rodape, "btFechar", u"Fechar"_s);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
}

// Shows the loads an order has gone out on, one per row, with the caller's note in bold red
// underneath. The note is shown exactly as passed.
TF_StatusEntrega::TF_StatusEntrega(shell::IContextoDoMenu &contexto, const ChaveDoPedido &p, const QString &nota,
                                   QWidget *dono)
    : QDialog(dono)
{
    setObjectName(u"F_StatusEntrega"_s);
    setWindowTitle(u"Status da Entrega do Pedido"_s);
    auto *raiz = new QVBoxLayout(this);
    grade = GradeDaExpedicao(this, "grade", {u"Romaneio"_s, u"Placa"_s, u"Conferente"_s, u"Motorista"_s, u"Saida"_s,
                                             u"Hora Saida"_s, u"Pedidos"_s});
    raiz->addWidget(grade);
    const QList<StatusDaEntrega> l = StatusDoPedido(contexto.DM().Conexao(), p);
    grade->setRowCount(int(l.size()));
    // An invalid QDate formats as an empty text, so a load without a departure date leaves that
    // cell blank.
    for (int i = 0; i < l.size(); ++i)
        preencherLinha(grade, i,
                       {QString::number(l[i].cdrom), l[i].placa, l[i].conferente, l[i].motorista,
                        l[i].dtsaida.toString(u"dd/MM/yyyy"_s), l[i].hrsai, relatorios::TextoDaContagem(l[i].pedidos)});
    lbNota = new QLabel(nota, this);
    lbNota->setObjectName(u"lbNota"_s);
    QFont f = lbNota->font();
    f.setBold(true);
    lbNota->setFont(f);
    QPalette pal = lbNota->palette();
    pal.setColor(QPalette::WindowText, Qt::red);
    lbNota->setPalette(pal);
    raiz->addWidget(lbNota);
    auto *barra = new QHBoxLayout;
    raiz->addLayout(barra);
    auto *fechar = registers::BotaoDaBarra(this, barra, "BitBtn1", u"Fechar"_s);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
}

// Takes the driver and the load by value and moves them in. Removing an order changes only this
// copy; nothing is written until Confirmar.
TF_MontaCarga::TF_MontaCarga(shell::IContextoDoMenu &contexto, PessoaDaEquipe motorista, CargaDoMotorista carga,
                             QWidget *dono)
    : QDialog(dono), m_contexto(contexto), m_motorista(std::move(motorista)), m_carga(std::move(carga))
{
    setObjectName(u"F_MontaCarga"_s);
    setWindowTitle(u"Montar Carga Rápida"_s);
    AplicarFundoDoTema(this, contexto);
    auto *raiz = new QVBoxLayout(this);
    pnTitulo = ui::controles::faixa(this, "pnTitulo", contexto.EstiloAtual().SecondaryColor);
    auto *titulo = new QHBoxLayout(pnTitulo);
    titulo->addWidget(ui::controles::rotulo(pnTitulo, "lbTitulo", u"Montar Carga Rápida"_s));
    raiz->addWidget(pnTitulo);
    // Under its caption, the driver as the order consultation names him
    // ("0012-NAME"), which is what it puts there.
    auto *linhaDoMotorista = new QHBoxLayout;
    raiz->addLayout(linhaDoMotorista);
    linhaDoMotorista->addWidget(new QLabel(u"Motorista:"_s, this));
    // The code is padded with zeros to four digits: 12 gives "0012", while 12345 stays whole.
    lbMotorista = new QLabel(u"%1-%2"_s.arg(m_motorista.cdsep, 4, 10, QLatin1Char('0')).arg(m_motorista.nome), this);
    lbMotorista->setObjectName(u"lbMotorista"_s);
    linhaDoMotorista->addWidget(lbMotorista, 1);
    auto *abas = new QTabWidget(this);
    raiz->addWidget(abas);
    auto *sep = new QWidget(abas);
    auto *ls = new QVBoxLayout(sep);
    gradeItens = GradeDaExpedicao(sep, "gradeItens", {u"Código"_s, u"Descrição"_s, u"Quantidade"_s});
    ls->addWidget(gradeItens);
    lbSoma = new QLabel(sep);
    lbSoma->setObjectName(u"lbSoma"_s);
    ls->addWidget(lbSoma);
    abas->addTab(sep, u"Separação"_s);
    auto *ped = new QWidget(abas);
    auto *lp = new QVBoxLayout(ped);
    gradePedidos = GradeDaExpedicao(ped, "gradePedidos", {u"Pedido"_s, u"Emissão"_s, u"Hora"_s, u"Cliente"_s});
    lp->addWidget(gradePedidos);
    auto *rp = new QHBoxLayout;
    lp->addLayout(rp);
    btRemover = registers::BotaoDaBarra(ped, rp, "btRemover", u"Remover"_s);
    btRemover->setToolTip(u"Remover Pedido"_s);
    lbPedidos = new QLabel(ped);
    lbPedidos->setObjectName(u"lbPedidos"_s);
    rp->addWidget(lbPedidos);
    // The current order's own goods: their weight and quantity.
    lbPeso = new QLabel(ped);
    lbPeso->setObjectName(u"lbPeso"_s);
    rp->addWidget(lbPeso);
    lbItensDoPedido = new QLabel(ped);
    lbItensDoPedido->setObjectName(u"lbItensDoPedido"_s);
    rp->addWidget(lbItensDoPedido);
    btItensDoPedido = registers::BotaoDaBarra(ped, rp, "btItensDoPedido", u"F5 -Itens"_s);
    gradePedidos->installEventFilter(this);
    abas->addTab(ped, u"Pedidos"_s);
    auto *barra = new QHBoxLayout;
    raiz->addLayout(barra);
    btConfirmar = registers::BotaoDaBarra(this, barra, "btConfirmar", u"Confirmar"_s);
    btCancelar = registers::BotaoDaBarra(this, barra, "btCancelar", u"Cancelar"_s);
    connect(btConfirmar, &QPushButton::clicked, this, &TF_MontaCarga::Confirmar);
    connect(btCancelar, &QPushButton::clicked, this, &TF_MontaCarga::reject);
    connect(btRemover, &QPushButton::clicked, this, &TF_MontaCarga::RemoverPedido);
    connect(btItensDoPedido, &QPushButton::clicked, this, &TF_MontaCarga::ItensDoPedido);
    // The signal also fires when only the column changes. Comparing the rows avoids a database
    // reading for each step sideways within the same order.
    connect(gradePedidos, &QTableWidget::currentCellChanged, this, [this](int linha, int, int anterior) {
        if (linha != anterior)
            mostrarPedidoAtual();
    });
    // Runs after the labels, grids and connections are in place, since it writes to them and
    // selects the first order.
    mostrar();
}

// Reads the current order's goods from the database and adds up weight and quantity. With no
// current order, or when the reading fails, both labels show zero.
void TF_MontaCarga::mostrarPedidoAtual()
{
    const int i = gradePedidos->currentRow();
    Currency qtde, peso;
    if (i >= 0 && i < m_carga.pedidos.size()) {
        try {
            for (const MercadoriaDaCarga &m : MercadoriasDoPedido(m_contexto.DM().Conexao(), m_carga.pedidos[i].chave)) {
                qtde += m.qtde;
                peso += m.peso;
            }
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    }
    lbPeso->setText(u"Peso: "_s + peso.toString(2));
    lbItensDoPedido->setText(u"Itens: "_s + qtde.toString(2));
}

bool TF_MontaCarga::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == gradePedidos && evento->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F5) {
        ItensDoPedido();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

// Reached by the button and by F5 in the orders grid. The order's trocreq chooses the window: "S"
// opens the exchange view, any other value the order's items.
void TF_MontaCarga::ItensDoPedido()
{
    const int i = gradePedidos->currentRow();
    if (i < 0 || i >= m_carga.pedidos.size())
        return;
    const PedidoDaCargaRapida &p = m_carga.pedidos[i];
    MostrarItensDoPedido(m_contexto, p.chave, p.trocreq.trimmed() == u"S", this);
}

// Rebuilds both grids and the totals from m_carga, so it has to follow any change to the load.
void TF_MontaCarga::mostrar()
{
    // Setting the count also drops surplus rows from an earlier showing; the remaining cells are
    // replaced below.
    gradeItens->setRowCount(int(m_carga.mercadorias.size()));
    Currency soma;
    for (int i = 0; i < m_carga.mercadorias.size(); ++i) {
        const MercadoriaDaCarga &m = m_carga.mercadorias[i];
        preencherLinha(gradeItens, i, {QString::number(m.cditem), m.deitem, m.qtde.toString(2)});
        soma += m.qtde;
    }
    lbSoma->setText(u"Soma total dos itens: "_s + soma.toString(2));
    gradePedidos->setRowCount(int(m_carga.pedidos.size()));
    for (int i = 0; i < m_carga.pedidos.size(); ++i) {
        const PedidoDaCargaRapida &p = m_carga.pedidos[i];
        preencherLinha(gradePedidos, i,
                       {QString::number(p.chave.nrven), p.emissao.toString(u"dd/MM/yyyy"_s), p.hora, p.cliente});
    }
    lbPedidos->setText(u"Pedidos: %1"_s.arg(m_carga.pedidos.size()));
    // Selects the first order only if none is current, so the cursor stays near its place after a
    // removal.
    if (gradePedidos->currentRow() < 0 && !m_carga.pedidos.isEmpty())
        gradePedidos->setCurrentCell(0, 0);
    // Called directly because the signal is not enough: when the first order is removed, the next
    // one moves up into row 0, the current row number does not change and no signal comes.
    mostrarPedidoAtual();
}

// The orders still in the load, in grid order, so one removed by the user is no longer among them.
QList<ChaveDoPedido> TF_MontaCarga::pedidos() const
{
    QList<ChaveDoPedido> r;
    for (const PedidoDaCargaRapida &p : m_carga.pedidos)
        r << p.chave;
    return r;
}

// Takes an order out of the load after a confirmation. The goods list is a sum over the orders, so
// this order's share has to come out of it together with the order.
void TF_MontaCarga::RemoverPedido()
{
    const int i = gradePedidos->currentRow();
    if (i < 0 || i >= m_carga.pedidos.size())
        return;
    const PedidoDaCargaRapida &p = m_carga.pedidos[i];
    if (!MensagemSimNao(u"Remover o Pedido Nr.:%1 de %2 da lista?"_s.arg(p.chave.nrven).arg(p.cliente)))
        return;
    // This has to come before removeAt: p refers to the element inside the list and is no longer
    // valid once that element is gone.
    RetirarMercadorias(m_carga.mercadorias, MercadoriasDoPedido(m_contexto.DM().Conexao(), p.chave));
    m_carga.pedidos.removeAt(i);
    mostrar();
}

// Cancelar, Esc and closing the window arrive here, so each of them asks first. Confirmar leaves
// through accept and is not asked.
void TF_MontaCarga::reject()
{
    if (MensagemSimNao(u"Sair sem salvar?"_s))
        QDialog::reject();
}

// Stores the load, prints it and closes, in that order. If storing fails, nothing is printed and
// the window keeps the load for another try.
void TF_MontaCarga::Confirmar()
{
    CargaRapidaParaGravar c;
    c.cdemp = m_contexto.EmpresaAtual().CDEMP();
    c.motorista = m_motorista.cdsep;
    c.pedidos = m_carga.pedidos;
    c.mercadorias = m_carga.mercadorias;
    c.cdusu = m_contexto.Sessao().usuario;
    // The clock is read once, so the printed time is the same as the one handed over for storing.
    c.agora = m_contexto.Relogio().now();
    try {
        m_romaneio = GravarCargaRapida(m_contexto.DM().Conexao(), c);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // Printing needs the number that the write has just returned, both for the contents and for
    // the title.
    m_contexto.Dialogos().Imprimir(
        relatorios::LinhasDaCargaRapida(m_romaneio, m_motorista.nome, c.agora.time(), m_carga.mercadorias),
        u"Impressão Romaneio Nº %1"_s.arg(m_romaneio));
    accept();
}

// Shows the references already recorded for a document. They are read into m_lidas, m_lista is not
// set, and the delete button is disabled.
TF_VeiculosOS::TF_VeiculosOS(shell::IContextoDoMenu &contexto, const ChaveDoPedido &doc, QWidget *dono,
                             const QString &td)
    : QDialog(dono)
{
    montar(contexto);
    // The type "O" gives the title of a proposal; any other type gives that of an order.
    setWindowTitle((td == u"O" ? u"Referências da Proposta / Ordem de Serviço No. %1"_s
                               : u"Referências do Pedido / Ordem de Serviço No. %1"_s)
                       .arg(doc.nrven));
    m_lidas = consulta::ReferenciasDoDocumento(contexto.DM().Conexao(), doc.nrven, doc.cdemp, td);
    SpeedButton1->setEnabled(false);
    mostrar();
}

// Edits the caller's own list through a pointer: a deletion takes effect there at once and closing
// does not undo it. The list must outlive the window.
TF_VeiculosOS::TF_VeiculosOS(shell::IContextoDoMenu &contexto, QList<TT_VEICULOS> &doPedido, QWidget *dono)
    : QDialog(dono), m_lista(&doPedido)
{
    montar(contexto);
    setWindowTitle(u"Referências do Pedido / Ordem de Serviço"_s);
    mostrar();
}

// Same view of recorded references with the caller's title. The delegated constructor sets its own
// title first, so this one has to come after it.
TF_VeiculosOS::TF_VeiculosOS(shell::IContextoDoMenu &contexto, const ChaveDoPedido &doc, const QString &td,
                             const QString &titulo, QWidget *dono)
    : TF_VeiculosOS(contexto, doc, dono, td)
{
    setWindowTitle(titulo);
}

void TF_VeiculosOS::montar(shell::IContextoDoMenu &contexto)
{
    setObjectName(u"F_VeiculosOS"_s);
    AplicarFundoDoTema(this, contexto);
    auto *raiz = new QVBoxLayout(this);
    DBGrid1 = GradeDaExpedicao(this, "DBGrid1",
                               {u"PLACA"_s, u"MODELO"_s, u"MARCA"_s, u"ANO FAB"_s, u"ANO MOD"_s, u"CHASSI"_s,
                                u"Cidade de Origem"_s, u"UFO"_s, u"Cidade de Destino"_s, u"UFD"_s});
    raiz->addWidget(DBGrid1);
    auto *barra = new QHBoxLayout;
    raiz->addLayout(barra);
    SpeedButton1 = registers::BotaoDaBarra(this, barra, "SpeedButton1", u"E&xcluir Referência"_s);
    SpeedButton2 = registers::BotaoDaBarra(this, barra, "SpeedButton2", u"&Fechar"_s);
    connect(SpeedButton1, &QPushButton::clicked, this, &TF_VeiculosOS::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &QDialog::reject);
}

// Works on whichever list referencias gives, so both uses of the window share it. It puts the
// cursor back on the first row.
void TF_VeiculosOS::mostrar()
{
    const QList<TT_VEICULOS> &refs = referencias();
    DBGrid1->setRowCount(int(refs.size()));
    for (int i = 0; i < refs.size(); ++i) {
        const TT_VEICULOS &v = refs[i];
        preencherLinha(DBGrid1, i,
                       {v.PLACA(), v.MODELO(), v.MARCAVEIC(), v.ANOFAB(), v.ANOMOD(), v.IDCHASSI(), v.CIDORIG(),
                        v.UFORIG(), v.CIDDEST(), v.UFDEST()});
    }
    if (!refs.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
}

void TF_VeiculosOS::SpeedButton1Click()
{
    // Recorded references are only shown here.
    if (!m_lista)
        return;
    const int i = DBGrid1->currentRow();
    if (i < 0 || i >= m_lista->size())
        return;
    // Row and list index are the same because mostrar fills the grid in list order; the grid must
    // be redrawn right after the removal.
    m_lista->removeAt(i);
    mostrar();
    // mostrar has moved to row 0, so the cursor is put back here. With three references and the
    // last (index 2) removed, two remain and min(2, 1) selects row 1; removing index 0 stays on
    // row 0.
    if (!m_lista->isEmpty())
        DBGrid1->setCurrentCell(qMin(i, int(m_lista->size()) - 1), 0);
}

// Register of checkers and drivers. Leaving the code box loads a person into m_membro, which the
// save starts from and the deletion takes its code from.
TF_CadConferente::TF_CadConferente(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"F_CadConferente"_s);
    setWindowTitle(u"Cadastro de Conferentes e Motoristas"_s);
    AplicarFundoDoTema(this, contexto);
    auto *raiz = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    raiz->addLayout(campos);
    edCodigo = caixa(this, "DBEdit1");
    edEmpresa = caixa(this, "DBEdit2");
    edNome = caixa(this, "edNome", 20);
    edHabilitacao = caixa(this, "edHabilitacao", 50);
    edCategoria = caixa(this, "edCategoria", 2);
    edVencto = CaixaDeData(this, "edVencto");
    edCelular = caixa(this, "edCelular", 10);
    edTipo = caixa(this, "edTipo", 1);
    edSenha = caixa(this, "edSenha", 10, false);
    MascararSenha(edSenha);
    // Stands in the empty box because the stored password is not loaded into it; leaving the box
    // blank sends an empty novaSenha.
    edSenha->setPlaceholderText(u"(mantida)"_s);
    chkAtivo = new QCheckBox(this);
    chkAtivo->setObjectName(u"chkAtivo"_s);
    campos->addRow(u"Código"_s, edCodigo);
    campos->addRow(u"Empresa"_s, edEmpresa);
    campos->addRow(u"Nome"_s, edNome);
    campos->addRow(u"Nº Habilitação"_s, edHabilitacao);
    campos->addRow(u"Categoria"_s, edCategoria);
    campos->addRow(u"Vencto Hab"_s, edVencto);
    campos->addRow(u"Celular"_s, edCelular);
    campos->addRow(u"Tipo  (M) motorista  (C) conferente"_s, edTipo);
    campos->addRow(u"Senha"_s, edSenha);
    campos->addRow(u"Ativo:"_s, chkAtivo);
    barraDoCadastro(this, raiz);
    connect(edCodigo, &QLineEdit::editingFinished, this, &TF_CadConferente::DBEdit1Exit);
    new ConsultaNoF2(contexto, edCodigo, {u"desep"_s, u"cdsep"_s}, {u"Nome"_s, u"Código"_s}, u"t_sepcon"_s, u"cdsep"_s);
    auto *empresas = new ConsultaNoF2(contexto, edEmpresa, {u"deemp"_s, u"cdemp"_s}, {u"Nome"_s, u"Código"_s},
                                      u"t_emp"_s, u"cdemp"_s);
    // An empty company passes unchecked. Otherwise an unknown code gets the message, the box is
    // cleared and the search opens; text that is not a number is looked up as 0.
    connect(edEmpresa, &QLineEdit::editingFinished, this, [this, empresas] {
        if (!edEmpresa->text().trimmed().isEmpty()
            && !EmpresaExiste(m_contexto.DM().Conexao(), edEmpresa->text().trimmed().toInt())) {
            MensagemOK(u"Código Invalido!"_s);
            edEmpresa->clear();
            empresas->Abrir();
        }
    });
    ui::TeclasDaTela::de(this).enterAvanca(
        {edCodigo, edEmpresa, edNome, edHabilitacao, edCategoria, edVencto, edCelular, edTipo, edSenha});
    // Runs last because it writes to the boxes created above; it also ticks the active box, which
    // a new QCheckBox leaves clear.
    Novo();
}

// A key box losing the focus as the window goes must not load its record
// on the part of the screen already destroyed.
TF_CadConferente::~TF_CadConferente()
{
    registers::DesligarDoFormulario(this);
}

// Resets m_membro along with the boxes. Without that, the next save would still carry the code of
// the person shown before and go to that record.
void TF_CadConferente::Novo()
{
    m_membro = MembroDaEquipe();
    for (QLineEdit *e : {edCodigo, edEmpresa, edNome, edHabilitacao, edCategoria, edCelular, edTipo, edSenha})
        e->clear();
    edVencto->clear();
    chkAtivo->setChecked(true);
    edCodigo->setFocus();
}

// Loads the person whose code was typed, or clears the screen for a new one when the code is
// unknown; the typed code is cleared too.
void TF_CadConferente::DBEdit1Exit()
{
    const int codigo = edCodigo->text().trimmed().toInt();
    // Skips a code that is empty, not a number or already loaded. With person 7 on screen and the
    // name edited, leaving the code box again keeps the edit instead of reading the record over
    // it.
    if (codigo <= 0 || codigo == m_membro.cdsep)
        return;
    const auto m = LerMembro(m_contexto.DM().Conexao(), codigo);
    if (!m) {
        // An empty record to insert (its code comes from the database),
        // never the fields of the person shown before.
        Novo();
        return;
    }
    m_membro = *m;
    edEmpresa->setText(QString::number(m->cdemp));
    edNome->setText(m->desep);
    edHabilitacao->setText(m->nrocart);
    edCategoria->setText(m->categoria);
    PorNaCaixa(edVencto, m->vencart);
    edCelular->setText(m->fonecel);
    edTipo->setText(m->tpsep);
    // Empties what was typed for another person, so that it cannot be saved as this one's
    // password.
    edSenha->clear();
    chkAtivo->setChecked(m->ativosn == u"S");
}

void TF_CadConferente::BitBtn2Click()
{
    // Starts from the loaded record, so the code and the fields without a box keep their values.
    // The text in the code box is not read here.
    MembroDaEquipe m = m_membro;
    m.cdemp = edEmpresa->text().trimmed().toInt();
    m.desep = edNome->text().trimmed();
    m.nrocart = edHabilitacao->text().trimmed();
    m.categoria = edCategoria->text().trimmed();
    m.vencart = DataDaCaixa(edVencto);
    m.fonecel = edCelular->text().trimmed();
    m.tpsep = edTipo->text().trimmed();
    m.ativosn = chkAtivo->isChecked() ? u"S"_s : u"N"_s;
    // Taken without trimming, unlike the other boxes, so spaces in a password count.
    m.novaSenha = edSenha->text();
    // The type is checked before anything is written; a wrong one returns to its box with the rest
    // of the form kept.
    if (m.tpsep != u"C" && m.tpsep != u"M") {
        MensagemOK(u"Informe o tipo: (M) motorista ou (C) conferente!"_s);
        edTipo->setFocus();
        return;
    }
    try {
        GravarMembro(m_contexto.DM().Conexao(), m);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    Novo();
}

// Deletes the loaded person, by the code in m_membro and not by the text in the code box. With
// none loaded nothing is deleted.
void TF_CadConferente::BitBtn3Click()
{
    if (!MensagemSimNao(u"Deseja excluir este registro?"_s) || m_membro.cdsep <= 0)
        return;
    try {
        ExcluirMembro(m_contexto.DM().Conexao(), m_membro.cdsep);
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    Novo();
}

// Register of vehicles with the plate as its key. Unlike the crew register, saving and deleting
// read the plate from the box itself.
TF_CadFrotas::TF_CadFrotas(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"F_CadFrotas"_s);
    setWindowTitle(u"Cadastro de Frotas de Carros"_s);
    AplicarFundoDoTema(this, contexto);
    auto *raiz = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    raiz->addLayout(campos);
    edPlaca = caixa(this, "DBEdit1", 8);
    edDescricao = caixa(this, "edDescricao", 20);
    edAno = caixa(this, "edAno", 4);
    edValor = caixa(this, "edValor");
    edCapacidade = caixa(this, "edCapacidade");
    edKm = caixa(this, "edKm");
    edCor = caixa(this, "edCor", 10);
    edConta = caixa(this, "DBEdit8");
    lbConta = new QLabel(this);
    lbConta->setObjectName(u"lbConta"_s);
    edKmLitro = caixa(this, "edKmLitro");
    edCategoria = caixa(this, "edCategoria", 2);
    campos->addRow(u"Placa"_s, edPlaca);
    campos->addRow(u"Descrição"_s, edDescricao);
    campos->addRow(u"Ano"_s, edAno);
    campos->addRow(u"Valor"_s, edValor);
    campos->addRow(u"Capacidade Kg"_s, edCapacidade);
    campos->addRow(u"KM Rodado"_s, edKm);
    campos->addRow(u"Cor"_s, edCor);
    campos->addRow(u"Conta"_s, edConta);
    campos->addRow(QString(), lbConta);
    campos->addRow(u"Qtde de Km por Litro"_s, edKmLitro);
    campos->addRow(u"Categoria Hab"_s, edCategoria);
    barraDoCadastro(this, raiz);
    connect(edPlaca, &QLineEdit::editingFinished, this, &TF_CadFrotas::DBEdit1Exit);
    new ConsultaNoF2(contexto, edPlaca, {u"placa"_s, u"decar"_s, u"cor"_s}, {u"Placa"_s, u"Descrição"_s, u"Cor"_s},
                     u"t_frota"_s, u"placa"_s);
    auto *contas = new ConsultaNoF2(contexto, edConta, {u"decta"_s, u"codred"_s}, {u"Conta"_s, u"Código"_s},
                                    u"t_placon"_s, u"codred"_s);
    // Shows the account's name under its code. An empty box only clears the name; a code without a
    // name gets the message, is cleared and opens the search.
    connect(edConta, &QLineEdit::editingFinished, this, [this, contas] {
        const QString t = edConta->text().trimmed();
        if (t.isEmpty()) {
            lbConta->clear();
            return;
        }
        const QString nome = NomeDaConta(m_contexto.DM().Conexao(), t.toInt());
        lbConta->setText(nome);
        if (nome.isEmpty()) {
            MensagemOK(u"Código Invalido!"_s);
            edConta->clear();
            contas->Abrir();
        }
    });
    // Amounts take a typed "." as their comma (read back after the
    // thousands points are removed, "9.5" would be 95); whole numbers take
    // digits only.
    ui::TeclasDaTela::de(this)
        .enterAvanca({edPlaca, edDescricao, edAno, edValor, edCapacidade, edKm, edCor, edConta, edKmLitro, edCategoria})
        .decimal(edValor)
        .decimal(edCapacidade)
        .decimal(edKmLitro)
        .somenteDigitos(edAno)
        .somenteDigitos(edKm)
        .somenteDigitos(edConta);
    Novo();
}

// The slots on the plate and account boxes use other members of this screen, so they are cut off
// before those members go.
TF_CadFrotas::~TF_CadFrotas()
{
    registers::DesligarDoFormulario(this);
}

// The account's name is a label and not in the list of boxes, so it is cleared separately.
void TF_CadFrotas::Novo()
{
    for (QLineEdit *e : {edPlaca, edDescricao, edAno, edValor, edCapacidade, edKm, edCor, edConta, edKmLitro, edCategoria})
        e->clear();
    lbConta->clear();
    m_carregado = false;
    edPlaca->setFocus();
}

// With a plate in the box, the other boxes are replaced, either by the stored vehicle or by
// blanks. An empty plate changes nothing.
void TF_CadFrotas::DBEdit1Exit()
{
    const QString placa = edPlaca->text().trimmed();
    if (placa.isEmpty())
        return;
    const auto v = LerVeiculo(m_contexto.DM().Conexao(), placa);
    m_carregado = v.has_value();
    if (!v) {
        // A new vehicle under the typed plate: none of the fields of the one
        // shown before.
        for (QLineEdit *e : {edDescricao, edAno, edValor, edCapacidade, edKm, edCor, edConta, edKmLitro, edCategoria})
            e->clear();
        lbConta->clear();
        return;
    }
    edDescricao->setText(v->decar);
    edAno->setText(QString::number(v->ano));
    edValor->setText(v->valbem.toString(2));
    edCapacidade->setText(v->capida.toString(0));
    edKm->setText(QString::number(v->km));
    edCor->setText(v->cor);
    // Code 0 means no account and is shown as an empty box. It survives the round trip, since an
    // empty text reads back as 0 on saving.
    edConta->setText(v->codred ? QString::number(v->codred) : QString());
    lbConta->setText(v->codred ? NomeDaConta(m_contexto.DM().Conexao(), v->codred) : QString());
    edKmLitro->setText(NumeroExibido(v->litrosKm, 2)); // ",0.##"
    edCategoria->setText(v->cartego);
}

// Builds the vehicle inside the try, because valorDe throws on an amount it cannot read. Such an
// amount is reported and nothing is written.
void TF_CadFrotas::BitBtn2Click()
{
    try {
        // The values go by position in the struct's field order. Empty whole-number boxes become
        // 0, as empty amounts do.
        const Veiculo v{edPlaca->text().trimmed(), edDescricao->text().trimmed(), edAno->text().trimmed().toInt(),
                        valorDe(edValor), valorDe(edCapacidade), edKm->text().trimmed().toInt(), edCor->text().trimmed(),
                        edConta->text().trimmed().toInt(), valorDe(edKmLitro), edCategoria->text().trimmed()};
        GravarVeiculo(m_contexto.DM().Conexao(), v);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    Novo();
}

// Needs a plate in the box: with none, nothing is deleted whatever the answer.
void TF_CadFrotas::BitBtn3Click()
{
    if (!MensagemSimNao(u"Deseja excluir este registro?"_s) || edPlaca->text().trimmed().isEmpty())
        return;
    try {
        ExcluirVeiculo(m_contexto.DM().Conexao(), edPlaca->text());
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    Novo();
}

// Register of routes with a single description box. The route being edited sits in m_rota, and the
// box's modified flag tells whether there is something to save.
Tf_rota::Tf_rota(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"f_rota"_s);
    setWindowTitle(u"Cadastro de Rotas"_s);
    AplicarFundoDoTema(this, contexto);
    auto *raiz = new QVBoxLayout(this);
    auto *linha = new QHBoxLayout;
    raiz->addLayout(linha);
    linha->addWidget(new QLabel(u"Descrição"_s, this));
    DBEdit1 = caixa(this, "DBEdit1", TamanhoDaRota);
    linha->addWidget(DBEdit1);
    SpeedButton1 = registers::BotaoDaBarra(this, linha, "SpeedButton1", u"F2"_s);
    auto *barra = new QHBoxLayout;
    raiz->addLayout(barra);
    BitBtn1 = registers::BotaoDaBarra(this, barra, "BitBtn1", u"&Novo"_s);
    BitBtn2 = registers::BotaoDaBarra(this, barra, "BitBtn2", u"&Salvar"_s);
    BitBtn3 = registers::BotaoDaBarra(this, barra, "BitBtn3", u"&Excluir"_s);
    BitBtn4 = registers::BotaoDaBarra(this, barra, "BitBtn4", u"&Fechar"_s);
    connect(BitBtn1, &QPushButton::clicked, this, &Tf_rota::Novo);
    connect(BitBtn2, &QPushButton::clicked, this, &Tf_rota::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &Tf_rota::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        shell::PedidoDeConsulta p;
        p.campos = {u"descrota"_s};
        p.titulos = {u"Descrição"_s};
        p.tabela = u"t_rota"_s;
        // The search shows descriptions but returns the route's code as text, which Carregar takes
        // as a number.
        p.campoRetorno = u"codrota"_s;
        const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(p);
        if (r.escolhido())
            Carregar(r.valor.toInt());
        DBEdit1->setFocus();
    });
    Novo();
}

// The empty Rota drops the previous code, so what is typed next is not saved over the route shown
// before.
void Tf_rota::Novo()
{
    m_rota = Rota();
    DBEdit1->clear();
    DBEdit1->setModified(false);
    DBEdit1->setFocus();
}

// A code that is not found leaves the screen and m_rota as they were. Loaded text counts as
// unmodified, so saving right after loading does nothing.
void Tf_rota::Carregar(int codRota)
{
    if (const auto r = LerRota(m_contexto.DM().Conexao(), codRota)) {
        m_rota = *r;
        DBEdit1->setText(r->descRota);
        DBEdit1->setModified(false);
    }
}

void Tf_rota::BitBtn2Click()
{
    // Nothing typed since the screen was cleared or loaded: nothing to store.
    if (!DBEdit1->isModified())
        return;
    // Only the description changes; the code stays that of the loaded route. After an error the
    // box is still marked as modified, so pressing save again repeats the attempt.
    m_rota.descRota = DBEdit1->text();
    try {
        GravarRota(m_contexto.DM().Conexao(), m_rota);
    } catch (const Error &e) {
        MensagemOK(e.message());
        DBEdit1->setFocus();
        return;
    }
    Novo();
}

// Goes by the code in m_rota, so text typed over the description has no effect on which route is
// deleted.
void Tf_rota::BitBtn3Click()
{
    if (!MensagemSimNao(u"Confirma Exclusão?"_s))
        return;
    try {
        ExcluirRota(m_contexto.DM().Conexao(), m_rota.codRota);
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    Novo();
}

// Register of zones, built like the one of routes, with a combo for the route the zone belongs to.
// The combo is filled once, so a route created while the window is open appears only at the next
// opening.
Tf_zona::Tf_zona(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"f_zona"_s);
    setWindowTitle(u"Cadastro de Zona"_s);
    AplicarFundoDoTema(this, contexto);
    auto *raiz = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    raiz->addLayout(campos);
    DBEdit1 = caixa(this, "DBEdit1", TamanhoDaZona);
    DBLookupComboBox1 = new QComboBox(this);
    DBLookupComboBox1->setObjectName(u"DBLookupComboBox1"_s);
    campos->addRow(u"Descrição"_s, DBEdit1);
    campos->addRow(u"Rota"_s, DBLookupComboBox1);
    auto *barra = new QHBoxLayout;
    raiz->addLayout(barra);
    SpeedButton1 = registers::BotaoDaBarra(this, barra, "SpeedButton1", u"F2"_s);
    BitBtn1 = registers::BotaoDaBarra(this, barra, "BitBtn1", u"&Novo"_s);
    BitBtn2 = registers::BotaoDaBarra(this, barra, "BitBtn2", u"&Salvar"_s);
    BitBtn3 = registers::BotaoDaBarra(this, barra, "BitBtn3", u"&Excluir"_s);
    BitBtn4 = registers::BotaoDaBarra(this, barra, "BitBtn4", u"&Fechar"_s);
    connect(BitBtn1, &QPushButton::clicked, this, &Tf_zona::Novo);
    connect(BitBtn2, &QPushButton::clicked, this, &Tf_zona::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &Tf_zona::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
    // The save looks only at the description's flag, so a choice of route has to set it; otherwise
    // changing only the route would not be stored. activated comes from the user's choice, not
    // from setCurrentIndex, so Novo and Carregar do not set the flag.
    connect(DBLookupComboBox1, &QComboBox::activated, this, [this] { DBEdit1->setModified(true); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        shell::PedidoDeConsulta p;
        p.campos = {u"desczona"_s};
        p.titulos = {u"Descrição"_s};
        p.tabela = u"t_zona"_s;
        p.campoRetorno = u"codzona"_s;
        const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(p);
        if (r.escolhido())
            Carregar(r.valor.toInt());
        DBEdit1->setFocus();
    });
    // The blank entry with code 0 must be the first one: Novo and Carregar use index 0 to show
    // that there is no route.
    DBLookupComboBox1->addItem(QString(), 0);
    for (const CodigoEDescricao &r : Rotas(contexto.DM().Conexao()))
        DBLookupComboBox1->addItem(r.descricao, r.codigo);
    Novo();
}

void Tf_zona::Novo()
{
    m_zona = Zona();
    DBEdit1->clear();
    DBEdit1->setModified(false);
    DBLookupComboBox1->setCurrentIndex(0);
    DBEdit1->setFocus();
}

// Puts a stored zone on screen, or leaves everything as it is when the code is not found.
void Tf_zona::Carregar(int codZona)
{
    if (const auto z = LerZona(m_contexto.DM().Conexao(), codZona)) {
        m_zona = *z;
        DBEdit1->setText(z->descZona);
        DBEdit1->setModified(false);
        // findData gives -1 for a code that is not in the combo, and the blank entry is shown
        // then. With routes 1 and 2 listed, a zone on route 7 appears without one.
        const int i = DBLookupComboBox1->findData(z->codRota);
        DBLookupComboBox1->setCurrentIndex(i < 0 ? 0 : i);
    }
}

// Does nothing unless the text was edited or a route chosen since the last Novo or Carregar.
void Tf_zona::BitBtn2Click()
{
    if (!DBEdit1->isModified())
        return;
    m_zona.descZona = DBEdit1->text();
    // The route's code is the data of the entry, not its position: the third entry may well hold
    // code 12. The blank entry stores 0.
    m_zona.codRota = DBLookupComboBox1->currentData().toInt();
    try {
        GravarZona(m_contexto.DM().Conexao(), m_zona);
    } catch (const Error &e) {
        MensagemOK(e.message());
        DBEdit1->setFocus();
        return;
    }
    Novo();
}

// Deletes the zone held in m_zona; the text and the route on screen play no part in it.
void Tf_zona::BitBtn3Click()
{
    if (!MensagemSimNao(u"Confirma Exclusão?"_s))
        return;
    try {
        ExcluirZona(m_contexto.DM().Conexao(), m_zona.codZona);
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    Novo();
}

namespace {

template<typename Tela>
void registrar(shell::RegistroDeTelas &registry, const char *classe)
{
    // The screen is built when it is asked for, not at registration. Tela needs a constructor
    // callable with the context and the parent alone, and the new widget is handed back as a plain
    // pointer.
    registry.registrar(QString::fromLatin1(classe), [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tela(c, dono);
    });
}

} // namespace

// Ties class names to screens so they can be opened by text; a name must match exactly what its
// callers use. The windows that need an order, a day or a load, such as Tf_itensVen or
// TF_MontaCarga, are not registered here and have to be constructed directly.
void setupExpedicaoScreens(shell::RegistroDeTelas &registry)
{
    registrar<TF_CadConferente>(registry, "TF_CadConferente");
    registrar<TF_CadFrotas>(registry, "TF_CadFrotas");
    registrar<TF_Separacao>(registry, "TF_Separacao");
    registrar<TF_MontCarga>(registry, "TF_MontCarga");
    registrar<TF_AutRom>(registry, "TF_AutRom");
    registrar<TF_BaixaEnt>(registry, "TF_BaixaEnt");
    registrar<Tfrmbaixaimed>(registry, "Tfrmbaixaimed");
    registrar<Tf_rota>(registry, "Tf_rota");
    registrar<Tf_zona>(registry, "Tf_zona");
    registrar<TF_FatPedido>(registry, "TF_FatPedido");
    registrar<Tfrmdesagrupar>(registry, "Tfrmdesagrupar");
    registrar<Tfrmlistacanceladas>(registry, "Tfrmlistacanceladas");
    registrar<TF_PedNFat>(registry, "TF_PedNFat");
    registrar<Tf_ConsRecibos>(registry, "Tf_ConsRecibos");
    registrar<TF_NaoEntregue>(registry, "TF_NaoEntregue");
    registrar<Tfrmconsimediata>(registry, "Tfrmconsimediata");
    registrar<Tf_ConsRom>(registry, "Tf_ConsRom");
    registrar<TF_ConsRotaTec>(registry, "TF_ConsRotaTec");
    registrar<TF_ConsMapaEnt>(registry, "TF_ConsMapaEnt");
    // The delivery address that other areas' screens open by its name.
    registrar<TFtrocaendent>(registry, "TFtrocaendent");
}

} // namespace vx::sales

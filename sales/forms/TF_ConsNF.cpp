/*
 * Shows the invoices issued, filtered by the boxes at the top, and acts on the selected one or on
 * the whole list. A query turns the boxes into a filter, keeps that filter for the listing and the
 * sending, and hands it to a paged model whose signals bring the totals and the pages. Each change
 * of row reads the invoice again from the database into m_atual, and from it AtualizarCampos
 * decides what is shown, what is locked and which buttons work. Values typed in the bottom panel
 * or straight into the grid meet in Gravar, where the right is checked, and a filled value has to
 * be unlocked by an authorisation first. Cancelling and reactivating run the query again and go
 * back to the same invoice. Sending runs on a worker with its own connection, and m_enviando bars
 * a second run until the first has reported back.
 */
#include "sales/forms/TF_ConsNF.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/BoletosDaNota.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/dm/EnviadorDeEmail.h"
#include "core/entities/TT_CONFIG.h"
#include "core/shell/ConfiguracaoFiscal.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/ListaAoAbrir.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/dm/ModeloPaginado.h"
#include "core/net/NetworkChecks.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/entities/TT_NFS.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/Exibicao.h"
#include "fiscal/dfe/FusoHorario.h"
#include "fiscal/dfe/component/TarefaDFe.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/danfe/VIVoNFeDANFEFR.h"
#include "fiscal/nfe/emissao/ClassificacaoIBSCBS.h"
#include "fiscal/nfe/envio/EnvioDaNotaFiscal.h"
#include "fiscal/nfe/forms/ConfiguracaoDaTela.h"
#include "registers/forms/Controles.h"
#include "sales/forms/ComunsDaExpedicao.h"
#include "sales/forms/ConsultaCancelavel.h"
#include "sales/forms/ComunsDosRelatoriosDeVendas.h"
#include "sales/counter/ClassificacaoDoCupom.h"
#include "sales/forms/Tf_itnfs.h"
#include "sales/forms/ImpressaoDaNotaEmitida.h"
#include "sales/forms/TF_CancItemOuCupom.h"
#include "sales/reports/EnvioDasPendentes.h"
#include "sales/reports/EmailDaNotaEmitida.h"

#include <QCheckBox>
#include <QColor>
#include <QLocale>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::sales {

using namespace relatorios::notas;
using telas::Nomeado;

namespace {

// The shop's day, the one its invoices are issued on, whatever zone this
// machine runs in.
QDate DiaDaLoja(const TT_EMP &empresa, const Clock &relogio)
{
    // The instant is moved to the state's local time before the day is taken. With a state three
    // hours behind UTC, 01:30 UTC on the 10th is still 22:30 on the 9th, so the 9th is returned.
    return dfe::FusoHorario::NaUF(empresa.ESTEMP(), relogio.now()).date();
}

// Rights are looked up by these exact texts. showEvent uses them to enable the buttons, and the
// cancel, reactivate and bank slip handlers ask for theirs again at the click, so a change of
// wording here asks for a different right.
const QString DireitoCancelar = u"Nota Fiscal Saída - Cancelar"_s;
const QString DireitoReativar = u"Nota Fiscal Saída - Ativar canceladas"_s;
const QString DireitoBoletos = u"Imprimir Boleto Bancário"_s;
const QString DireitoLancarId = u"Notas Fiscais Emitidas - Lançar ID da Nota"_s;

// The fields of the grid typed over in place, with the widths they hold.
const QList<std::pair<QString, int>> &CamposDigitados()
{
    // The same four limits are set on the panel's boxes in montar (15, 30, 50 and 14). Both ways
    // of typing end in the same save, so a width changed here has to be changed there too.
    static const QList<std::pair<QString, int>> campos{
        {u"nrrecibo"_s, 15}, {u"nrprotocol"_s, 30}, {u"idnota"_s, 50}, {u"cpfnfc"_s, 14}};
    return campos;
}

// The unlocking of a filled field shows the invoice number under no caption;
// the authorisation dialog puts its own "Desconto Permitido" over an empty
// one, so the caption given is a blank.
const QString GrupoDaLiberacao = u" "_s;

// Whatever is not the receipt or the protocol gets the ID title. The CPF does not come this way,
// because its cell and its box are never locked behind an authorisation.
QString TituloDaLiberacao(const QString &campo)
{
    return campo == u"nrrecibo"     ? u"Alterar Nro. do Recibo da Nota"_s
           : campo == u"nrprotocol" ? u"Alterar o Nro. do Protocolo da Nota"_s
                                    : u"Alterar Nro. do ID da Nota"_s;
}

// An in-place editor no wider than its field, opened only where the screen
// lets the user type.
class EdicaoNaGrade final : public QStyledItemDelegate
{
public:
    // The permission is a function and not a flag because the answer depends on the row, on the
    // user's right and on an unlocking that may come and go while the grid is open.
    EdicaoNaGrade(int tamanho, std::function<bool(const QModelIndex &)> permitido, QObject *dono)
        : QStyledItemDelegate(dono), m_tamanho(tamanho), m_permitido(std::move(permitido))
    {
    }
    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &, const QModelIndex &indice) const override
    {
        // A null editor makes the view leave the cell closed, so a locked cell ignores typing and
        // F2 alike.
        if (!m_permitido(indice))
            return nullptr;
        // The parent has to stay the widget the view passes, its viewport: eventFilter climbs from
        // the editor to the viewport and from there to the grid.
        auto *e = new QLineEdit(pai);
        e->setFrame(false);
        e->setMaxLength(m_tamanho);
        return e;
    }
    void setEditorData(QWidget *editor, const QModelIndex &indice) const override
    {
        // The cast holds because createEditor makes no other kind of editor.
        static_cast<QLineEdit *>(editor)->setText(indice.data(Qt::DisplayRole).toString());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *modelo, const QModelIndex &indice) const override
    {
        // The text is handed over even when nothing was changed; GravarNaGrade compares it with
        // the cell and drops it if it is the same.
        modelo->setData(indice, static_cast<QLineEdit *>(editor)->text(), Qt::EditRole);
    }

protected:
    // Down saves the cell first, then goes on to the next row, the last
    // row's cell included (where there is no row to go on to).
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        auto *editor = qobject_cast<QLineEdit *>(objeto);
        if (editor && evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Down
            && static_cast<QKeyEvent *>(evento)->modifiers() == Qt::NoModifier) {
            // The grid is found before the editor is committed and closed, since closing hands the
            // editor back to the view, which disposes of it.
            QWidget *grade = editor->parentWidget() ? editor->parentWidget()->parentWidget() : nullptr;
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            // The key is posted, not sent, so the grid handles it after the closing has run its
            // course and moves from the cell just saved. The event must come from the heap,
            // because the queue takes ownership of it and deletes it.
            if (grade)
                QCoreApplication::postEvent(grade, new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier));
            return true;
        }
        return QStyledItemDelegate::eventFilter(objeto, evento);
    }

private:
    int m_tamanho;
    std::function<bool(const QModelIndex &)> m_permitido;
};


// Gives the number in the box, blanks around it allowed: " 12 " gives 12. An empty box, "12a" or a
// number too large for an int gives nothing, so a caller that must tell empty from wrong has to
// look at the text first, as codigo does.
std::optional<int> numero(const QLineEdit *e)
{
    bool ok = false;
    const int n = e->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// The blank item stands for no filter, whether it shows as an item without data or as an empty
// text, so both are tested before the data is read.
std::optional<int> dadoInteiro(const QComboBox *c)
{
    const QVariant d = c->currentData();
    return d.isValid() && !c->currentText().trimmed().isEmpty() ? std::optional<int>(d.toInt()) : std::nullopt;
}

// A filled code that is not a number is refused before anything runs.
std::optional<int> codigo(const QLineEdit *e, const QString &nome)
{
    // There are three outcomes: an empty box is no filter, "12" is 12, and "12a" throws. The error
    // goes up through Filtro to BitBtn1Click, which shows it and leaves the list on screen as it
    // was.
    if (e->text().trimmed().isEmpty())
        return std::nullopt;
    const std::optional<int> n = numero(e);
    if (!n)
        throw Error(u"%1 inválido: informe somente números."_s.arg(nome));
    return n;
}

} // namespace

// The fiscal component is held by a shared pointer because the sending worker keeps a copy of it,
// so it outlives this window if the window goes during a run.
TF_ConsNF::TF_ConsNF(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QWidget(parent), m_contexto(contexto), m_componente(std::make_shared<nfe::TVIVoNFe>())
{
    setObjectName(u"TF_ConsNF"_s);
    setWindowTitle(u"Notas Fiscais Emitidas"_s);
    AplicarFundoDoTema(this, contexto);
    // An empty result means the question was dismissed, which BitBtn6Click tells apart from a
    // blank answer.
    PerguntarMotivo = [this](const QString &titulo, const QString &rotulo) {
        return telas::PerguntarTexto(this, titulo, rotulo);
    };
    montar();
}

TF_ConsNF::~TF_ConsNF()
{
    // Asks a run in progress to stop. The worker uses this very component, through its own copy of
    // the pointer.
    if (m_enviando)
        m_componente->Cancelar();
    // A filter box leaving as the window goes must not look its code up
    // on the part of the screen already destroyed.
    registers::DesligarDoFormulario(this);
    // Done on destruction and not in BitBtn3Click, so the menu item comes back as well when the
    // window goes by another road than its close button.
    m_contexto.HabilitarItem(u"ConsultadeNotasEmitidas1"_s, true);
}

// Builds the whole screen once. The order matters: boxes and lookup buttons exist before they are
// laid out, the model before the grid, and the grid before anything is connected to its selection
// or its viewport. Item 0 of the filter lists is the blank that means no filter.
void TF_ConsNF::montar()
{
    auto *raiz = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    raiz->addLayout(g);
    auto rotulo = [this](const QString &t) { return new QLabel(t, this); };

    // The companies, the users and the payment conditions are read again
    // each time their list drops down.
    auto *empresas = Nomeado<ui::ListaAoAbrir>(this, "cbemp");
    empresas->antes = [this] { PreencherEmpresas(); };
    cbemp = empresas;
    cbpor = Nomeado<QComboBox>(this, "cbpor");
    auto *usuarios = Nomeado<ui::ListaAoAbrir>(this, "cbusu");
    usuarios->antes = [this] { PreencherUsuarios(); };
    cbusu = usuarios;
    edtfor = Nomeado<QLineEdit>(this, "edtfor");
    lbdefor = Nomeado<QLabel>(this, "lbdefor");
    lbData = Nomeado<QLabel>(this, "lbData", u"Emissão"_s);
    ini = CaixaDeData(this, "ini");
    fin = CaixaDeData(this, "fin");
    Edit1 = Nomeado<QLineEdit>(this, "Edit1");
    pedido = Nomeado<QLineEdit>(this, "pedido");
    nota = Nomeado<QLineEdit>(this, "nota");
    cbven = Nomeado<QLineEdit>(this, "cbven");
    st = Nomeado<QComboBox>(this, "st");
    st->addItems({QString(), u"A"_s, u"C"_s});
    cbtipo = Nomeado<QComboBox>(this, "cbtipo");
    cbtipo->addItems({QString(), u"NFI"_s, u"NFE"_s, u"NFC"_s});
    editcfop = Nomeado<QLineEdit>(this, "editcfop");
    lbdecfop = Nomeado<QLabel>(this, "lbdecfop");
    lbdecfop->hide();
    tpcfop = Nomeado<QComboBox>(this, "tpcfop");
    tpcfop->addItems({QString(), u"Saída"_s, u"Entrada"_s});
    auto *condicoes = Nomeado<ui::ListaAoAbrir>(this, "cbpgto");
    condicoes->antes = [this] { PreencherCondicoes(); };
    cbpgto = condicoes;
    edtitem = Nomeado<QLineEdit>(this, "edtitem");
    cbentregue = Nomeado<QCheckBox>(this, "cbentregue", u"Somente Entregues"_s);
    CheckBox1 = Nomeado<QCheckBox>(this, "CheckBox1", u"Com Diferença no C.Receber"_s);
    BitBtn1 = telas::Botao(this, "BitBtn1", u"Consultar"_s);

    // The lookup buttons beside their boxes.
    const auto botaoDeBusca = [this](const char *nome) {
        auto *b = telas::Botao(this, nome, u"..."_s);
        // Clicking a lookup button leaves the focus in its box, and Tab goes from box to box
        // without stopping on the buttons.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    auto *SpeedButton1 = botaoDeBusca("SpeedButton1");
    auto *SpeedButton2 = botaoDeBusca("SpeedButton2");
    auto *SpeedButton3 = botaoDeBusca("SpeedButton3");
    auto *SpeedButton4 = botaoDeBusca("SpeedButton4");
    auto *SpeedButton5 = botaoDeBusca("SpeedButton5");
    // Lets par put the button beside its box. A box that is not in this table gives a null button
    // and is laid out alone.
    const QHash<QWidget *, QPushButton *> buscas{
        {Edit1, SpeedButton1}, {cbven, SpeedButton2}, {edtfor, SpeedButton3}, {editcfop, SpeedButton4},
        {edtitem, SpeedButton5}};

    // The running column, shared by par and by the direct addWidget calls. A pair takes two
    // columns and a lone widget one: in row 0 the four pairs fill 0 to 7, lbdefor takes 8, lbData
    // 9, ini 10, and the last pair 11 and 12. It must go back to 0 before each new row.
    int c = 0;
    const auto par = [&](int linha, const QString &t, QWidget *w) {
        g->addWidget(t.isEmpty() ? nullptr : rotulo(t), linha, c);
        if (QPushButton *b = buscas.value(w)) {
            auto *caixa = new QHBoxLayout;
            caixa->setContentsMargins(0, 0, 0, 0);
            caixa->addWidget(w, 1);
            caixa->addWidget(b);
            g->addLayout(caixa, linha, c + 1);
        } else {
            g->addWidget(w, linha, c + 1);
        }
        c += 2;
    };
    par(0, u"Empresa"_s, cbemp);
    par(0, u"Portador"_s, cbpor);
    par(0, u"Usuário"_s, cbusu);
    par(0, u"Transportador:"_s, edtfor);
    g->addWidget(lbdefor, 0, c++);
    g->addWidget(lbData, 0, c++);
    g->addWidget(ini, 0, c++);
    par(0, u"Até"_s, fin);
    c = 0;
    par(1, u"Cliente"_s, Edit1);
    par(1, u"Pedido"_s, pedido);
    par(1, u"Nota"_s, nota);
    par(1, u"Vendedor"_s, cbven);
    par(1, u"Status"_s, st);
    par(1, u"Tipo Nota"_s, cbtipo);
    c = 0;
    par(2, u"CFOP"_s, editcfop);
    g->addWidget(tpcfop, 2, c++);
    par(2, u"Cond. Pagto"_s, cbpgto);
    par(2, u"Item"_s, edtitem);
    g->addWidget(cbentregue, 2, c++);
    g->addWidget(CheckBox1, 2, c++);
    g->addWidget(BitBtn1, 2, c++);

    // The fields here are names of the query's result. The screen also asks the model for autocod,
    // tiponf and env, which have no column, so the query has to bring them all the same.
    m_modelo = telas::ModeloDoRelatorio(
        m_contexto,
        {{u"cdemp"_s, u"Emp"_s, FormatoDaColuna::Inteiro},
         {u"emis"_s, u"Emissão"_s, FormatoDaColuna::DataHora},
         {u"numnf"_s, u"Nota"_s, FormatoDaColuna::Inteiro},
         {u"serie"_s, u"Serie"_s},
         {u"cfop"_s, u"NatOp"_s},
         {u"nrven"_s, u"Pedido"_s, FormatoDaColuna::Inteiro},
         {u"cdcli"_s, u"Código"_s, FormatoDaColuna::Inteiro},
         {u"decli"_s, u"Cliente"_s},
         {u"vlnf"_s, u"Valor "_s, FormatoDaColuna::Dinheiro},
         {u"cpfnfc"_s, u"CPFNFC"_s},
         {u"base"_s, u"Base Calc "_s, FormatoDaColuna::Dinheiro},
         {u"icms"_s, u"ICMS "_s, FormatoDaColuna::Dinheiro},
         {u"numof"_s, QString()},
         {u"obsnota"_s, u"Obs"_s},
         {u"st"_s, u"ST"_s},
         {u"usucanc"_s, u"Cancelado por:"_s},
         {u"cdusu"_s, QString()},
         {u"nrrecibo"_s, u"Recibo"_s},
         {u"nrprotocol"_s, u"Protocolo"_s},
         {u"idnota"_s, u"ChaveNfe"_s},
         {u"dtenvio"_s, u"Envio"_s, FormatoDaColuna::DataHora}},
        this);
    // Cancelled rows in grey, NFC-e still to be sent in green.
    m_modelo->DefinirPapel([](const ModeloPaginado &m, int linha, int, int papel) -> QVariant {
        // The cancelled test comes first, so a cancelled NFC-e that was never sent is grey and not
        // green. The values are trimmed before they are compared, so padding in the database does
        // not change the colour.
        if (papel == Qt::ForegroundRole) {
            if (m.valor(linha, u"st"_s).toString().trimmed() == u"C")
                return QColor(0x80, 0x80, 0x80);
            if (m.valor(linha, u"tiponf"_s).toString().trimmed() == u"NFC" && m.valor(linha, u"env"_s).toString().trimmed() != u"S")
                return QColor(0x00, 0x80, 0x00);
            return QColor(Qt::black);
        }
        if (papel == Qt::BackgroundRole)
            return linha % 2 == 0 ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xEF, 0xEF, 0xEF);
        return {};
    });
    DBGrid1 = telas::GradeDoRelatorio(this, "DBGrid1", m_modelo);
    // The selected row in white on navy, whatever its own colours.
    QPalette selecao = DBGrid1->palette();
    // The inactive group is set as well, so the selected row keeps its colours while the focus is
    // in the panel's boxes.
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        selecao.setColor(g, QPalette::Highlight, QColor(0x00, 0x00, 0x80));
        selecao.setColor(g, QPalette::HighlightedText, QColor(Qt::white));
    }
    DBGrid1->setPalette(selecao);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    raiz->addWidget(DBGrid1, 1);

    auto *painel = new QGridLayout;
    raiz->addLayout(painel);
    edRecibo = Nomeado<QLineEdit>(this, "edRecibo");
    edRecibo->setMaxLength(15);
    edProtocolo = Nomeado<QLineEdit>(this, "edProtocolo");
    edProtocolo->setMaxLength(30);
    edIdNota = Nomeado<QLineEdit>(this, "edIdNota");
    edIdNota->setMaxLength(50);
    edCpfNfc = Nomeado<QLineEdit>(this, "edCpfNfc");
    edCpfNfc->setMaxLength(14);
    painel->addWidget(rotulo(u"Recibo:"_s), 0, 0);
    painel->addWidget(edRecibo, 0, 1);
    painel->addWidget(rotulo(u"Protocolo:"_s), 0, 2);
    painel->addWidget(edProtocolo, 0, 3);
    painel->addWidget(rotulo(u"ID Nota"_s), 0, 4);
    painel->addWidget(edIdNota, 0, 5, 1, 3);
    painel->addWidget(rotulo(u"CPF NFC-e"_s), 0, 8);
    painel->addWidget(edCpfNfc, 0, 9);

    const auto total = [&](const char *nome, const QString &t, int linha, int coluna) {
        auto *l = Nomeado<QLabel>(this, nome, u"0,00"_s);
        painel->addWidget(rotulo(t), linha, coluna);
        painel->addWidget(l, linha, coluna + 1);
        return l;
    };
    lbQtde = total("lbQtde", u"Qtde"_s, 1, 0);
    // This one is a count, so it starts without the decimals the other totals have.
    lbQtde->setText(u"0"_s);
    lbEntrada = total("lbEntrada", u"Total Nota De Entrada"_s, 1, 2);
    lbCanceladas = total("lbCanceladas", u"Total Notas Canceladas"_s, 1, 4);
    lbSaida = total("lbSaida", u"Total Nota De Saída"_s, 1, 6);
    lbProdutos = total("lbProdutos", u"Total Produtos"_s, 1, 8);
    lbBasePF = total("lbBasePF", u"Base de Cálculo PF:"_s, 2, 0);
    lbBasePJ = total("lbBasePJ", u"Base de Cálculo PJ:"_s, 2, 2);
    lbPisPF = total("lbPisPF", u"PisCofins PF:"_s, 2, 4);
    lbPisPJ = total("lbPisPJ", u"PisCofins PJ:"_s, 2, 6);
    Label12 = Nomeado<QLabel>(this, "Label12");
    lbSTVenda = Nomeado<QLabel>(this, "lbSTVenda");
    for (QLabel *l : {Label12, lbSTVenda})
        l->setStyleSheet(u"color: red; font-weight: bold"_s);
    painel->addWidget(Label12, 3, 0, 1, 3);
    painel->addWidget(lbSTVenda, 3, 3, 1, 7);

    auto *baixo = new QHBoxLayout;
    raiz->addLayout(baixo);
    CheckBox4 = Nomeado<QCheckBox>(this, "CheckBox4", u"Apenas Fora do Estado"_s);
    CheckBox3 = Nomeado<QCheckBox>(this, "CheckBox3", u"Pendentes"_s);
    CheckBox3->setToolTip(u"Mostrar somente em contingencia"_s);
    CheckBox2 = Nomeado<QCheckBox>(this, "CheckBox2", u"Em Preço de Custo"_s);
    chkDescontoNoItem = Nomeado<QCheckBox>(this, "chkDescontoNoItem", u"Enviar com desconto aplicado no item"_s);
    cbempcad = Nomeado<QComboBox>(this, "cbempcad");
    btnimprimirNFC = telas::Botao(this, "btnimprimirNFC", u"Imprimir"_s);
    btnimprimirNFC->setToolTip(u"Imprimir NFCe"_s);
    btnEnviar = telas::Botao(this, "btnEnviar", u"Enviar NFC-e"_s);
    BitBtn2 = telas::Botao(this, "BitBtn2", u"&Reativar"_s);
    BitBtn6 = telas::Botao(this, "BitBtn6", u"&Cancelar Nota"_s);
    BitBtn7 = telas::Botao(this, "BitBtn7", u"&Itens (F5)"_s);
    BitBtn5 = telas::Botao(this, "BitBtn5", u"&Boletos"_s);
    BitBtn8 = telas::Botao(this, "BitBtn8", u"&Excel"_s);
    BitBtn4 = telas::Botao(this, "BitBtn4", u"&Visualizar"_s);
    BitBtn3 = telas::Botao(this, "BitBtn3", u"&Fechar"_s);
    baixo->addWidget(CheckBox4);
    baixo->addWidget(btnEnviar);
    baixo->addWidget(CheckBox3);
    baixo->addWidget(CheckBox2);
    baixo->addWidget(chkDescontoNoItem);
    baixo->addWidget(rotulo(u"Empresa Cad:"_s));
    baixo->addWidget(cbempcad);
    baixo->addStretch();
    // The buttons on a row of their own, so that the whole bar fits a
    // 1366-pixel screen.
    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    botoes->addStretch();
    for (QPushButton *b : {btnimprimirNFC, BitBtn2, BitBtn6, BitBtn7, BitBtn5, BitBtn8, BitBtn4, BitBtn3})
        botoes->addWidget(b);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    // The caption is also the key: Popup compares it word by word. An entry renamed here alone
    // would match no branch there and would just clear the filters and query.
    for (const QString &e : {u"Pela Nota"_s, u"Pelo Cliente"_s, u"De Hoje"_s, u"Do Mês"_s, u"Notas Grandes"_s,
                             u"Notas Pequenas"_s, u"Não Enviadas"_s})
        PopupMenu1->addAction(e, this, [this, e] { Popup(e); });
    // A scroll area reports the position in its viewport's coordinates, so the viewport does the
    // mapping; the screen's own menu below maps through the screen itself.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) { PopupMenu1->popup(mapToGlobal(p)); });

    // Hands the lookup back so that the caller can go on setting it up, as the carriers' one does
    // with its filter.
    const auto buscaNoBotao = [](QPushButton *botao, ConsultaNoF2 *busca) {
        connect(botao, &QPushButton::clicked, busca, &ConsultaNoF2::Abrir);
        return busca;
    };
    buscaNoBotao(SpeedButton1,
                 new ConsultaNoF2(m_contexto, Edit1,
                                  {u"decli"_s, u"cnpj_cpfcli"_s, u"insc_rgcli"_s, u"cdcli"_s, u"endcli"_s, u"baicli"_s,
                                   u"cidcli"_s},
                                  {u"Nome/razão"_s, u"CNPJ/CPF"_s, u"I.E/RG"_s, u"Código"_s, u"Endereço"_s, u"Bairro"_s,
                                   u"Cidade"_s},
                                  u"t_cli"_s, u"cdcli"_s));
    buscaNoBotao(SpeedButton2, new ConsultaNoF2(m_contexto, cbven, {u"deven"_s, u"cdven"_s}, {u"Nome"_s, u"Codigo"_s},
                                                u"t_vende"_s, u"cdven"_s));
    buscaNoBotao(SpeedButton4, new ConsultaNoF2(m_contexto, editcfop, {u"decfop"_s, u"cdcfop"_s},
                                                {u"Descrição"_s, u"Código"_s}, u"t_cfop"_s, u"cdcfop"_s));
    // Only the carriers that some invoice names.
    buscaNoBotao(SpeedButton3, new ConsultaNoF2(m_contexto, edtfor, {u"defor"_s, u"cdfor"_s},
                                                {u"Descrição"_s, u"Código"_s}, u"t_for"_s, u"cdfor"_s))
        ->filtrosAoAbrir = [this] {
        // The codes are read when the function is called and not while the screen is built, so a
        // carrier first used on an invoice issued in the meantime is offered too.
        QVariantList codigos;
        for (int c : TransportadoresDasNotas(m_contexto.DM().Conexao()))
            codigos << c;
        return QList<shell::FiltroDaConsulta>{{u"cdfor"_s, shell::FiltroDaConsulta::Operador::Em, codigos}};
    };
    buscaNoBotao(SpeedButton5, new ConsultaNoF2(m_contexto, edtitem, {u"deitem"_s, u"cditem"_s},
                                                {u"Descrição"_s, u"Código"_s}, u"t_itens"_s, u"cditem"_s));

    ui::TeclasDaTela::de(this).enterAvanca(
        {cbemp, cbpor, cbusu, edtfor, ini, fin, Edit1, pedido, nota, cbven, st, cbtipo, editcfop, tpcfop, cbpgto, edtitem,
         cbempcad});

    connect(BitBtn1, &QPushButton::clicked, this, &TF_ConsNF::BitBtn1Click);
    connect(btnimprimirNFC, &QPushButton::clicked, this, &TF_ConsNF::btnimprimirNFCClick);
    connect(btnEnviar, &QPushButton::clicked, this, &TF_ConsNF::btnEnviarClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TF_ConsNF::BitBtn2Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TF_ConsNF::BitBtn6Click);
    connect(BitBtn7, &QPushButton::clicked, this, &TF_ConsNF::BitBtn7Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TF_ConsNF::BitBtn5Click);
    connect(BitBtn8, &QPushButton::clicked, this, &TF_ConsNF::BitBtn8Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TF_ConsNF::BitBtn4Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TF_ConsNF::BitBtn3Click);
    // clicked is used and not toggled: it fires for the user's click but not for setChecked, so
    // LimpaControles and Popup can change the boxes without starting a query for each one.
    connect(cbentregue, &QCheckBox::clicked, this, &TF_ConsNF::BitBtn1Click);
    connect(CheckBox4, &QCheckBox::clicked, this, &TF_ConsNF::BitBtn1Click);
    // Ticking it asks for active NFC-e and unticking it takes the status back to blank; the type
    // stays at NFC either way. The two lists are set before the query because Filtro reads them.
    connect(CheckBox3, &QCheckBox::clicked, this, [this](bool marcado) {
        chkDescontoNoItem->setChecked(false);
        cbtipo->setCurrentIndex(cbtipo->findText(u"NFC"_s));
        st->setCurrentIndex(marcado ? st->findText(u"A"_s) : 0);
        BitBtn1Click();
    });
    // Clicking either of these two boxes unticks the other. No query runs here, since setChecked
    // does not emit clicked.
    connect(chkDescontoNoItem, &QCheckBox::clicked, this, [this] { CheckBox3->setChecked(false); });
    connect(nota, &QLineEdit::editingFinished, this, [this] {
        // An invoice number finds the invoice whatever its date.
        if (nota->text().trimmed().isEmpty())
            return;
        // The remaining filters, such as company, status and type, still apply together with the
        // number.
        for (QLineEdit *e : {ini, fin, Edit1, pedido})
            e->clear();
    });
    connect(edtfor, &QLineEdit::editingFinished, this, [this] {
        // The old name goes first, so a code that is empty, wrong or unknown does not stay beside
        // another carrier's name.
        lbdefor->clear();
        const std::optional<int> c = numero(edtfor);
        if (!c)
            return;
        lbdefor->setText(ListasDasVendas(m_contexto.DM().Conexao()).NomeDoFornecedor(*c, cbempcad->currentText().toInt()));
    });
    connect(editcfop, &QLineEdit::editingFinished, this, [this] {
        lbdecfop->clear();
        if (editcfop->text().trimmed().isEmpty())
            return;
        const std::optional<QString> d =
            ListasDasVendas(m_contexto.DM().Conexao()).NomeDoCfop(editcfop->text().trimmed());
        if (!d)
            MensagemOK(u"CFOP não cadastrado no banco de dados"_s);
        else
            lbdecfop->setText(*d);
    });
    connect(m_modelo, &ModeloPaginado::TotaisLidos, this, &TF_ConsNF::MostrarTotais);
    // Runs for each page read, but places the selection only while there is none, so later pages
    // do not move the user. After a cancellation of the invoice with autocod 812, the row holding
    // 812 is chosen if it is among the rows read so far; otherwise, or with nothing to go back to,
    // row 0 is. The mark is cleared so that the next query starts at the top.
    connect(m_modelo, &ModeloPaginado::PaginaLida, this, [this] {
        if (!DBGrid1->currentIndex().isValid() && m_modelo->rowCount() > 0) {
            int linha = 0;
            for (int i = 0; m_reposicionar && i < m_modelo->rowCount(); ++i)
                if (m_modelo->valor(i, u"autocod"_s).toInt() == m_reposicionar)
                    linha = i;
            m_reposicionar = 0;
            DBGrid1->setCurrentIndex(m_modelo->index(linha, 0));
        }
    });
    // The selection model comes with the model set on the grid. Giving the grid another model
    // would replace it and leave this connection on the old one.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { AoMudarDeLinha(); });
    // A double click on an editable cell does not get this far: eventFilter takes it to open the
    // cell.
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { BitBtn7Click(); });
    // The receipt, protocol, key and consumer CPF are typed over in their
    // cells; leaving the cell (Down to the next row, Enter, Tab) saves it.
    m_modelo->DefinirEdicao({u"nrrecibo"_s, u"nrprotocol"_s, u"idnota"_s, u"cpfnfc"_s},
                            [this](int linha, const QString &campo, const QString &digitado) {
                                return GravarNaGrade(linha, campo, digitado);
                            });
    // The columns are found by field name, so their order in the list above can change freely. The
    // view does not take ownership of a delegate, hence the grid as its parent.
    for (int c = 0; c < m_modelo->Colunas().size(); ++c)
        for (const auto &[campo, tamanho] : CamposDigitados())
            if (m_modelo->Colunas().at(c).campo == campo)
                DBGrid1->setItemDelegateForColumn(
                    c, new EdicaoNaGrade(tamanho, [this, campo](const QModelIndex &i) {
                        return PodeDigitarNaGrade(i.row(), campo);
                    }, DBGrid1));
    // Double click is left out on purpose of the triggers: it goes through LiberarNaGrade, which
    // may have to ask for the authorisation before the cell opens.
    DBGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    // Mouse events reach the viewport and key events the grid itself, so the filter is installed
    // on both.
    DBGrid1->viewport()->installEventFilter(this);

    for (QObject *o : std::initializer_list<QObject *>{DBGrid1, lbData, edRecibo, edProtocolo, edIdNota, edCpfNfc})
        o->installEventFilter(this);
}

void TF_ConsNF::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The lists and the default filters are set up on the first opening only; showing the window
    // again keeps what the user had chosen.
    if (!ui::AberturaDaJanela(event) || m_mostrado)
        return;
    m_mostrado = true;
    m_liberaEdicao = false;
    const shell::DireitosDoUsuario &d = m_contexto.Direitos();
    m_direitoDeLancarId = d.possui(DireitoLancarId);
    BitBtn6->setEnabled(d.possui(DireitoCancelar));
    BitBtn2->setEnabled(d.possui(DireitoReativar));
    BitBtn5->setEnabled(d.possui(DireitoBoletos));
    // A list that fails to load stops the ones after it, but the screen still opens, with the
    // dates and the fields set below.
    try {
        PreencherEmpresas();
        cbemp->setCurrentIndex(qMax(0, cbemp->findData(m_contexto.EmpresaAtual().CDEMP())));
        telas::PreencherLista(cbempcad, m_contexto,
                              [](const ListasDasVendas &l) { return telas::ItensDosCodigos(l.Empresas()); });
        // The customers' company has no blank choice, because its text is turned straight into a
        // number by Filtro and by the carrier lookup.
        cbempcad->removeItem(0);
        // The carriers are shown by name, their code as data.
        telas::PreencherLista(cbpor, m_contexto, [](const ListasDasVendas &l) {
            QList<ItemDaLista> bancos;
            for (const ItemDaLista &b : l.Bancos())
                bancos << ItemDaLista{b.texto, b.codigo.toString().trimmed()};
            return bancos;
        });
        PreencherUsuarios();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // Only the blank item for now. The conditions depend on the company and the period, so
    // PreencherCondicoes reads them when the list is opened.
    cbpgto->clear();
    cbpgto->addItem(QString());
    const QDate hoje = DiaDaLoja(m_contexto.EmpresaAtual(), m_contexto.Relogio());
    PorNaCaixa(ini, hoje);
    PorNaCaixa(fin, hoje);
    AtualizarCampos();
}

void TF_ConsNF::PreencherEmpresas()
{
    // A blank item, then each company with a name by its code in three digits.
    const QString atual = cbemp->currentText();
    // Signals are held back while the list is emptied and refilled, since nothing has really been
    // chosen.
    const QSignalBlocker b(cbemp);
    telas::PreencherEmpresas(cbemp, m_contexto);
    // Company 7 becomes "007" and 1250 stays "1250". Filtro reads the number back from this text,
    // and the earlier choice is found by it once the items carry their new texts, so the search
    // has to come after this loop. A company no longer in the list falls back to the blank.
    for (int i = 1; i < cbemp->count(); ++i)
        cbemp->setItemText(i, u"%1"_s.arg(cbemp->itemData(i).toInt(), 3, 10, QChar(u'0')));
    cbemp->setCurrentIndex(qMax(0, cbemp->findText(atual)));
}

void TF_ConsNF::PreencherUsuarios()
{
    telas::PreencherLista(cbusu, m_contexto,
                          [](const ListasDasVendas &l) { return telas::ItensDosTextos(l.UsuariosDasNotas()); });
}

// Offers the conditions for the company and the period now in the boxes. Each is shown as "007 -
// name" and keeps its code as data, which is what the filter uses. If the read fails or the
// earlier choice is gone, the search gives -1 and the blank is selected.
void TF_ConsNF::PreencherCondicoes()
{
    const QString atual = cbpgto->currentText();
    cbpgto->clear();
    cbpgto->addItem(QString());
    try {
        std::optional<int> empresa;
        if (!cbemp->currentText().trimmed().isEmpty())
            empresa = cbemp->currentText().trimmed().toInt();
        for (const auto &[cdfpg, defpg] :
             CondicoesDePagamento(m_contexto.DM().Conexao(), DataDaCaixa(ini), DataDaCaixa(fin), empresa))
            cbpgto->addItem(u"%1 - %2"_s.arg(cdfpg, 3, 10, QChar(u'0')).arg(defpg), cdfpg);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    cbpgto->setCurrentIndex(qMax(0, cbpgto->findText(atual)));
}

// Turns the boxes into the filter without changing anything on the screen. It throws when a code
// box holds something that is not a number, so it is called before any part of the old list is let
// go.
FiltroDasNotas TF_ConsNF::Filtro() const
{
    FiltroDasNotas f;
    if (!cbemp->currentText().trimmed().isEmpty())
        f.cdemp = cbemp->currentText().trimmed().toInt();
    if (!cbpor->currentText().trimmed().isEmpty()) {
        bool ok = false;
        const int banco = cbpor->currentData().toString().trimmed().toInt(&ok);
        // A bank whose code is not a number gives -1 and not an empty filter, which would widen
        // the query to the invoices of the other banks.
        f.portador = ok ? banco : -1;
    }
    f.usuario = cbusu->currentText().trimmed();
    f.transportador = codigo(edtfor, u"Transportador"_s);
    f.ini = DataDaCaixa(ini);
    f.fin = DataDaCaixa(fin);
    // The caption of the label is itself the switch between issue and sending date; a double click
    // on it changes the text. A new wording has to be changed here and in eventFilter together.
    f.peloEnvio = lbData->text() == u"Envio";
    f.cdcli = codigo(Edit1, u"Cliente"_s);
    // A customer's code goes with the company it is registered under, so that company is filled in
    // only when there is a customer.
    if (f.cdcli)
        f.empcli = cbempcad->currentText().trimmed().toInt();
    f.pedido = codigo(pedido, u"Pedido"_s);
    f.numnf = codigo(nota, u"Número da nota"_s);
    f.vendedor = codigo(cbven, u"Vendedor"_s);
    f.status = st->currentText();
    f.tipo = cbtipo->currentText();
    f.cfopDoItem = editcfop->text().trimmed();
    // "Saída" gives "S", "Entrada" gives "E" and the blank gives an empty text.
    f.entradaOuSaida = tpcfop->currentText().left(1);
    f.cdfpg = dadoInteiro(cbpgto);
    f.cditem = codigo(edtitem, u"Item"_s);
    f.somenteEntregues = cbentregue->isChecked();
    f.comDiferencaNoReceber = CheckBox1->isChecked();
    f.foraDoEstado = CheckBox4->isChecked();
    f.estadoDaEmpresa = m_contexto.EmpresaAtual().ESTEMP();
    f.pendentes = CheckBox3->isChecked();
    // Set by Popup for "Pela Nota" and cleared by BitBtn1Click once it is in the filter, so it
    // narrows that one list and not the next.
    f.autocod = m_autocod;
    return f;
}

// Reads the list again with the filters as they stand. Most actions that change an invoice end
// here, so it must not count on a selection.
void TF_ConsNF::BitBtn1Click()
{
    FiltroDasNotas f;
    try {
        f = Filtro();
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    m_autocod = 0;
    // The filter is kept because the pages, the listing and the sending must all speak of the same
    // invoices, even after the boxes have been typed over.
    m_filtroDaLista = f;
    // Dropped before the load, so no button acts on an invoice of the old list while the new one
    // is on its way. The first page selects a row, and that fills it again.
    m_atual.reset();
    for (QLabel *l : {lbEntrada, lbCanceladas, lbSaida, lbProdutos, lbBasePF, lbBasePJ, lbPisPF, lbPisPJ})
        l->setText(u"0,00"_s);
    lbQtde->setText(u"0"_s);
    m_modelo->Carregar(ConsultaDasNotas(f, CheckBox2->isChecked()));
    AtualizarCampos();
    DBGrid1->setFocus();
}

void TF_ConsNF::MostrarTotais(const QVariantList &totais)
{
    const TotaisDasNotas t = TotaisDaLinha(totais);
    // The count is written with Brazilian grouping: 1234 shows as "1.234".
    lbQtde->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(t.qtde));
    lbEntrada->setText(DinheiroExibido(t.entrada));
    lbCanceladas->setText(DinheiroExibido(t.canceladas));
    lbSaida->setText(DinheiroExibido(t.saida));
    lbProdutos->setText(DinheiroExibido(t.produtos));
    lbBasePF->setText(DinheiroExibido(t.basePF));
    lbBasePJ->setText(DinheiroExibido(t.basePJ));
    lbPisPF->setText(DinheiroExibido(t.pisCofinsPF()));
    lbPisPJ->setText(DinheiroExibido(t.pisCofinsPJ()));
}

void TF_ConsNF::AoMudarDeLinha()
{
    // An unlocking is good for one row: leaving it locks the filled values again.
    m_liberaEdicao = false;
    m_atual.reset();
    const QModelIndex i = DBGrid1->currentIndex();
    if (i.isValid()) {
        try {
            // The invoice is read from the database and not from the grid, whose page may be old
            // by now. If the read fails, m_atual stays empty and AtualizarCampos turns off what
            // depends on it.
            m_atual = LerNota(m_contexto.DM().Conexao(), m_modelo->valor(i.row(), u"autocod"_s).toInt(),
                              m_modelo->valor(i.row(), u"cdemp"_s).toInt());
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    }
    AtualizarCampos();
}

// Brings the panel and its buttons into line with m_atual. It writes over the boxes, so anything
// typed there and not yet saved is lost; it is called after a change of row or a save, not while
// typing.
void TF_ConsNF::AtualizarCampos()
{
    const bool fiscal = m_atual && !m_atual->SemIdentificacaoFiscal();
    edRecibo->setText(fiscal ? m_atual->nrRecibo : QString());
    edProtocolo->setText(fiscal ? m_atual->nrProtocolo : QString());
    edIdNota->setText(fiscal ? m_atual->idNota : QString());
    edCpfNfc->setText(m_atual ? m_atual->cpfNfc : QString());
    Label12->setText(m_atual && m_atual->Cancelada() ? u"F4 - Motivo Cancelamento"_s : QString());
    lbSTVenda->setText(m_atual && m_atual->statusVenda.trimmed() == u"C"
                           ? u"Pedido Cancelado. Inutilize a Numeração e Cancele esta Nota Fiscal!"_s
                           : QString());
    // Without the right nothing typed is saved; with it a filled value is
    // changed only after the user's own authorisation.
    for (QLineEdit *e : {edRecibo, edProtocolo, edIdNota})
        e->setReadOnly(!m_atual || !m_direitoDeLancarId || (!e->text().trimmed().isEmpty() && !m_liberaEdicao));
    // The CPF is open on any selected invoice, whatever the right; Gravar is the one that refuses
    // to save it.
    edCpfNfc->setReadOnly(!m_atual);
    btnimprimirNFC->setEnabled(m_atual && !m_atual->idNota.trimmed().isEmpty());
    // Off during a run, so it has to be refreshed when m_enviando changes, as btnEnviarClick does.
    btnEnviar->setEnabled(!m_enviando && m_atual && !m_atual->Enviada());
}

// The one door to the authorisation dialog for cancelling, reactivating and unlocking. The callers
// pass the invoice number as the detail, and a false answer means they must change nothing.
bool TF_ConsNF::Autorizar(const QString &titulo, const QString &detalhe, const QString &grupo)
{
    shell::PedidoDeLiberacao p;
    p.modo = 1;
    p.titulo = titulo;
    p.grupoInformado = grupo;
    p.textoInformado = detalhe;
    return m_contexto.Dialogos().LiberaDesconto(p).ok;
}

void TF_ConsNF::LiberarEdicao(QLineEdit *campo)
{
    // An empty field needs no unlocking, since AtualizarCampos has already left it open to a user
    // with the right.
    if (!m_atual || !m_direitoDeLancarId || campo->text().trimmed().isEmpty())
        return;
    const QString titulo = TituloDaLiberacao(campo == edRecibo      ? u"nrrecibo"_s
                                             : campo == edProtocolo ? u"nrprotocol"_s
                                                                    : u"idnota"_s);
    if (!Autorizar(titulo, QString::number(m_atual->numnf), GrupoDaLiberacao))
        return;
    // The mark outlives this call: without it the next AtualizarCampos would lock the box again. A
    // change of row or a finished save takes it away.
    m_liberaEdicao = true;
    campo->setReadOnly(false);
    campo->setFocus();
}

void TF_ConsNF::GravarDadosAutorizacao()
{
    if (!m_atual)
        return;
    // The four boxes go together, whichever one was typed in. When the save fails the panel is not
    // refreshed, so the typed text stays there to be corrected.
    if (Gravar(*m_atual, {edRecibo->text(), edProtocolo->text(), edIdNota->text(), edCpfNfc->text()}))
        AtualizarCampos();
}

// The single way to the database for the panel and the grid. It writes, reads the invoice back and
// returns it as it is now stored; nothing is returned when the right is missing, the write fails
// or the invoice is no longer found.
std::optional<relatorios::notas::NotaEmitida> TF_ConsNF::Gravar(const relatorios::notas::NotaEmitida &lida,
                                                                 relatorios::notas::DadosDaAutorizacao d)
{
    if (!m_direitoDeLancarId) {
        // The consumer's CPF may be typed without the right, but nothing
        // typed is saved without it: say so instead of seeming to save.
        if (d.cpfNfc.trimmed() != lida.cpfNfc.trimmed())
            MensagemOK(u"Usuário sem permissão para lançar o ID da nota: o CPF digitado não foi gravado."_s);
        return std::nullopt;
    }
    std::optional<NotaEmitida> gravada;
    try {
        // The full name is needed: the member function of the same name would hide this one.
        relatorios::notas::GravarDadosAutorizacao(m_contexto.DM().Conexao(), lida, d);
        gravada = LerNota(m_contexto.DM().Conexao(), lida.autocod, lida.cdemp);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return std::nullopt;
    }
    // One authorisation pays for one save. All three marks go together, or the cell would stay
    // open for a second change.
    m_liberaEdicao = false;
    m_notaLiberada = 0;
    m_campoLiberado.clear();
    // The grid may save a row that is not the selected one, so m_atual is replaced only if it is
    // the same invoice. The panel passes *m_atual itself as lida, so lida must not be read for the
    // old values after this assignment.
    if (gravada && m_atual && m_atual->autocod == lida.autocod && m_atual->cdemp == lida.cdemp)
        m_atual = gravada;
    return gravada;
}

// Decides whether a cell may be typed in; it is asked when the editor opens, when the text is
// saved and when a cell is double-clicked. With the right, an empty cell is open. A filled one
// needs the unlocking of that very field on that very invoice: unlocking idnota on 812 opens
// neither nrprotocol on 812 nor idnota on 813.
bool TF_ConsNF::PodeDigitarNaGrade(int linha, const QString &campo) const
{
    // The row may come from an index taken before the list was read again, so it is checked
    // against the rows there are now.
    if (linha < 0 || linha >= m_modelo->rowCount())
        return false;
    if (campo == u"cpfnfc")
        return true;
    if (!m_direitoDeLancarId)
        return false;
    return m_modelo->valor(linha, campo).toString().trimmed().isEmpty()
           || (m_liberaEdicao && m_campoLiberado == campo && m_notaLiberada == m_modelo->valor(linha, u"autocod"_s).toInt());
}

std::optional<QVariantMap> TF_ConsNF::GravarNaGrade(int linha, const QString &campo, const QString &digitado)
{
    // The permission is tested again at saving, since the row or the unlocking may have changed
    // while the editor was open. An unchanged text leaves here before any write, so it does not
    // use up the authorisation.
    if (!PodeDigitarNaGrade(linha, campo) || digitado.trimmed() == m_modelo->valor(linha, campo).toString().trimmed())
        return std::nullopt;
    std::optional<NotaEmitida> lida;
    try {
        // The save takes all four values, so the three not typed come from the database as it is
        // now. Taking them from the grid could write back old ones.
        lida = LerNota(m_contexto.DM().Conexao(), m_modelo->valor(linha, u"autocod"_s).toInt(),
                       m_modelo->valor(linha, u"cdemp"_s).toInt());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return std::nullopt;
    }
    if (!lida) {
        MensagemOK(u"A nota não foi encontrada: consulte as notas de novo."_s);
        return std::nullopt;
    }
    // The conditional below yields one of the four members itself, not a copy, and the typed text
    // is assigned to it. The last arm is the CPF, the one editable field left.
    relatorios::notas::DadosDaAutorizacao d{lida->nrRecibo, lida->nrProtocolo, lida->idNota, lida->cpfNfc};
    (campo == u"nrrecibo"     ? d.nrRecibo
     : campo == u"nrprotocol" ? d.nrProtocolo
     : campo == u"idnota"     ? d.idNota
                              : d.cpfNfc) = digitado;
    const std::optional<NotaEmitida> gravada = Gravar(*lida, d);
    if (!gravada)
        return std::nullopt;
    AtualizarCampos();
    // The row takes the values as they were stored, not as they were typed. env goes along because
    // the colour of the row depends on it.
    return QVariantMap{{u"nrrecibo"_s, gravada->nrRecibo},
                       {u"nrprotocol"_s, gravada->nrProtocolo},
                       {u"idnota"_s, gravada->idNota},
                       {u"cpfnfc"_s, gravada->cpfNfc},
                       {u"env"_s, gravada->env}};
}

void TF_ConsNF::LiberarNaGrade(const QModelIndex &indice)
{
    const QString campo = m_modelo->Colunas().at(indice.column()).campo;
    const int autocod = m_modelo->valor(indice.row(), u"autocod"_s).toInt();
    // Asks for the authorisation only where it can help: a filled cell and a user with the right.
    // Without the right no dialog appears, and the test further down ends the call.
    if (campo != u"cpfnfc" && m_direitoDeLancarId && !PodeDigitarNaGrade(indice.row(), campo)) {
        if (!Autorizar(TituloDaLiberacao(campo), m_modelo->valor(indice.row(), u"numnf"_s).toString(),
                       GrupoDaLiberacao))
            return;
        // The three marks are set together, since PodeDigitarNaGrade wants all of them to match
        // before it opens a filled cell.
        m_liberaEdicao = true;
        m_notaLiberada = autocod;
        m_campoLiberado = campo;
    }
    if (!PodeDigitarNaGrade(indice.row(), campo))
        return;
    // The first press of the double click has already made this row current, so this moves the
    // column at most. A change of row would run AoMudarDeLinha and take the unlocking away before
    // the cell opened.
    DBGrid1->setCurrentIndex(indice);
    DBGrid1->edit(indice);
}

// Clears the code boxes and ends the period today. The company, the user, the status, the type and
// the start date stay as they are, so the caller sets those it needs afterwards.
void TF_ConsNF::LimpaControles()
{
    for (QLineEdit *e : {edtfor, Edit1, pedido, nota, cbven, editcfop, edtitem})
        e->clear();
    PorNaCaixa(fin, DiaDaLoja(m_contexto.EmpresaAtual(), m_contexto.Relogio()));
    cbentregue->setChecked(false);
    CheckBox1->setChecked(false);
    m_autocod = 0;
}

void TF_ConsNF::Popup(const QString &entrada)
{
    // The invoice is set aside for the branches that start from it. With none selected, those
    // branches leave after the filters are cleared and the list on screen stays.
    std::optional<NotaEmitida> atual = m_atual;
    LimpaControles();
    const QDate hoje = DiaDaLoja(m_contexto.EmpresaAtual(), m_contexto.Relogio());
    // On the 17th this is the 1st of the same month.
    const QDate mes(hoje.year(), hoje.month(), 1);
    if (entrada == u"Pela Nota") {
        if (!atual)
            return;
        nota->setText(QString::number(atual->numnf));
        // The number fills the box for the user to see; the autocod singles out the selected
        // invoice even where another one has the same number.
        m_autocod = atual->autocod;
    } else if (entrada == u"Pelo Cliente") {
        if (!atual)
            return;
        PorNaCaixa(ini, mes);
        Edit1->setText(QString::number(atual->cdcli));
    } else if (entrada == u"De Hoje") {
        PorNaCaixa(ini, hoje);
    } else if (entrada == u"Do Mês") {
        PorNaCaixa(ini, mes);
    } else if (entrada == u"Notas Grandes" || entrada == u"Notas Pequenas") {
        PorNaCaixa(ini, hoje);
        cbtipo->setCurrentIndex(cbtipo->findText(entrada == u"Notas Grandes" ? u"NFE"_s : u"NFC"_s));
    } else if (entrada == u"Não Enviadas") {
        cbtipo->setCurrentIndex(cbtipo->findText(u"NFC"_s));
        // setChecked does not emit clicked, so the box's own handler stays quiet and the query
        // runs once, at the end.
        CheckBox3->setChecked(true);
    }
    BitBtn1Click();
}

void TF_ConsNF::BitBtn6Click()
{
    if (!m_atual)
        return;
    // A copy, because the dialogs below run an event loop in which m_atual may be replaced, and
    // because the query at the end empties it.
    const NotaEmitida n = *m_atual;
    try {
        // The order is right, authorisation, reason, and only then the write, so giving up at any
        // step leaves the invoice untouched. The button may have been enabled long ago, hence the
        // right is asked for again.
        m_contexto.Direitos().exigir(DireitoCancelar, u"cancelar notas fiscais"_s);
        if (!Autorizar(u"Cancelar NF"_s, QString::number(n.numnf), u"Numero"_s))
            return;
        const std::optional<QString> motivo = PerguntarMotivo(u"Motivo de Cancelamento"_s, u"Informe aqui:"_s);
        // A dismissed question and a blank reason both stop the cancellation, each with a message
        // of its own.
        if (!motivo) {
            MensagemOK(u"\nOperação abortada pelo usuário!"_s);
            DBGrid1->setFocus();
            return;
        }
        if (motivo->trimmed().isEmpty()) {
            MensagemOK(u"\nPara seu maior controle, informe o motivo do cancelamento!"_s);
            DBGrid1->setFocus();
            return;
        }
        CancelarNota(m_contexto.DM().Conexao(), n.autocod, n.cdemp, *motivo,
                     {m_contexto.Sessao().usuario, m_contexto.UsuarioAtual().CDUSU()}, m_contexto.Relogio());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // Set before the query, whose first page uses it to select the same invoice again. An error
    // above returns earlier and leaves the list alone.
    m_reposicionar = n.autocod;
    BitBtn1Click();
}

void TF_ConsNF::BitBtn2Click()
{
    if (!m_atual)
        return;
    const NotaEmitida n = *m_atual;
    try {
        m_contexto.Direitos().exigir(DireitoReativar, u"reativar notas fiscais"_s);
        if (Autorizar(u"Reativar Nota Fiscal"_s, QString::number(n.numnf), u"Numero"_s))
            ReativarNota(m_contexto.DM().Conexao(), n.autocod, n.cdemp,
                         {m_contexto.Sessao().usuario, m_contexto.UsuarioAtual().CDUSU()}, m_contexto.Relogio());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // Unlike in the cancellation, this is reached after a refusal or an error too, so the list is
    // read again in those cases as well.
    m_reposicionar = n.autocod;
    BitBtn1Click();
}

void TF_ConsNF::BitBtn7Click()
{
    if (!m_atual)
        return;
    Tf_itnfs itens(m_contexto, this);
    // The fields are filled before exec, which does not return until the window is closed.
    itens.codnf = m_atual->autocod;
    itens.empnf = m_atual->cdemp;
    itens.modelo = m_atual->modelo;
    itens.textoDaNota = QString::number(m_atual->numnf) + u" - "_s + m_atual->decli;
    itens.exec();
}

void TF_ConsNF::BitBtn5Click()
{
    if (!m_atual)
        return;
    try {
        m_contexto.Direitos().exigir(DireitoBoletos, u"imprimir boletos"_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // The sale is named by nrven and empven and the invoice by autocod and cdemp. The company of
    // the sale and that of the invoice are separate values and must not be swapped.
    shell::BoletosDaNota b;
    b.tipo = u"N"_s;
    b.total = m_atual->vlnf;
    b.lbtotal = u"Valor Total da Venda R$: "_s + DinheiroExibido(m_atual->vlnf);
    b.codtit = QString::number(m_atual->nrven);
    b.empven = QString::number(m_atual->empven);
    b.codemp = QString::number(m_atual->cdemp);
    b.empcli = QString::number(m_atual->empcli);
    b.cdcli = QString::number(m_atual->cdcli);
    b.codnf = m_atual->autocod;
    telas::AbrirBoletos(m_contexto, this, b);
}

void TF_ConsNF::BitBtn8Click()
{
    // The model holds only the pages scrolled to so far, so the export waits in the callback until
    // the rest has been read; exporting at once would leave rows out.
    m_modelo->LerTudo([this] {
        QList<int> colunas;
        for (int c = 0; c < m_modelo->columnCount(); ++c)
            colunas << c;
        m_contexto.Dialogos().ExportarDados(*m_modelo, colunas);
    });
}

void TF_ConsNF::BitBtn4Click()
{
    try {
        // The listing prints the list on screen: the company, the period and
        // the invoices it was read with, whatever has been typed in the
        // filters since (and nothing before the first query).
        Session &s = m_contexto.DM().Conexao();
        const FiltroDasNotas f = m_filtroDaLista.value_or(FiltroDasNotas{});
        // The heading follows the list: a query for one company carries that company's name, or a
        // blank if it is not found, and a query without one carries the current company's.
        QString empresa = m_contexto.EmpresaAtual().FANTEMP();
        if (f.cdemp) {
            const std::optional<DadosDaEmpresa> e = ListasDasVendas(s).Empresa(*f.cdemp);
            empresa = e ? e->fantemp : QString();
        }
        // Stays empty when no query was made, and the report then prints without rows. The worker
        // fills it by reference, so it is read only after the call has returned; a cancelled read
        // ends here with no report.
        QList<NotaEmitida> notas;
        // A long period is read on a worker that "Cancelar" stops.
        if (m_filtroDaLista
            && !ExecutarConsultaCancelavel(this, m_contexto.DM().ConexaoDeConsulta().info(), u"Lendo as notas…"_s,
                                           [&](Session &consulta) { notas = LerTodasAsNotas(consulta, f); }))
            return;
        const auto data = [](const QDate &d) { return d.isValid() ? d.toString(u"dd/MM/yyyy"_s) : QString(); };
        // The listing previews as "Relatorio.pdf" of the home in the desktop's viewer.
        telas::AbrirRelatorioNaHome(RelatorioDasNotasEmitidas(
            notas, empresa, u"Período : "_s + data(f.ini) + u" a "_s + data(f.fin), m_contexto.Relogio().now()));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Prints one invoice, which the caller passes as a row it may see changed. confirmar is true from
// the print button and false after a sending, where the question has just been asked.
void TF_ConsNF::ImprimirNota(Session &s, TT_NFS &nfs, bool confirmar)
{
    // Printed as the counter prints: the terminal's report or receipt printer.
    const shell::CamposFiscaisDoMenu fiscais = m_contexto.CamposFiscais();
    nfe::TerminalFiscal terminal;
    terminal.DanfePor = fiscais.DanfePor;
    terminal.ArquivoDanfe = fiscais.ArquivoDanfe;
    // A component of its own and not m_componente, which a sending worker may be using at this
    // moment.
    nfe::TVIVoNFe componente;
    nfe::TDMEnvioDeNotaFiscal envio(s, componente, m_contexto.EmpresaAtual(), m_contexto.ConfigAtual(), terminal,
                                    m_contexto.Relogio());
    nfe::TVIVoNFeDANFCEFR copiaEmPdf;
    copiaEmPdf.SetFastFile(fiscais.ArquivoDanfe);
    copiaEmPdf.Sistema = m_contexto.NomeDoSistema();
    // These actions hold references to locals of this function, so they are good only while the
    // call at the end is running and must not be kept beyond it.
    devices::AcoesDaImpressaoDoDanfe acoes;
    acoes.perguntar = [](const QString &pergunta) { return MensagemSimNao(pergunta) == 1; };
    acoes.mostrar = [](const QString &mensagem) { MensagemOK(mensagem); };
    // An empty path tells the caller that no file was chosen.
    acoes.escolherArquivo = [this, &componente] {
        QFileDialog d(this, u"Selecione a NFe"_s, componente.Configuracoes().Arquivos().PathSalvar(),
                      u"Arquivos NFe (*-nfe.XML);;Arquivos XML (*.XML);;Todos os Arquivos (*.*)"_s);
        d.setObjectName(u"SelecioneANFe"_s);
        d.setDefaultSuffix(u"XML"_s);
        d.setFileMode(QFileDialog::ExistingFile);
        return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().first() : QString();
    };
    // Model 65 is the NFC-e; for other models this does nothing.
    acoes.gerarPdf = [&copiaEmPdf, &componente](const TT_NFS &nota) {
        if (nota.MODELO().trimmed() == u"65"_s)
            GerarPdfDaNFCe(nota, copiaEmPdf, &componente);
    };
    ImprimirNotaEmitida(s, componente, envio, m_contexto.EmpresaAtual(), m_contexto.ConfigAtual(),
                        {fiscais.DanfePor, fiscais.ArquivoDanfe, m_contexto.NomeDoSistema(), saidaDoDanfe}, nfs,
                        confirmar, acoes);
}

void TF_ConsNF::btnimprimirNFCClick()
{
    if (!m_atual || m_atual->idNota.trimmed().isEmpty())
        return;
    const NotaEmitida n = *m_atual;
    QString xml, email;
    try {
        Session &s = m_contexto.DM().Conexao();
        // The full row is read again, because printing works on a TT_NFS and m_atual holds only
        // what the list needs.
        const auto linha = orm::TSimpleDAO<TT_NFS>(orm::TSimpleQuery::New(s)).Find(n.autocod);
        if (!linha)
            throw Error(u"A nota não foi encontrada."_s);
        TT_NFS nfs = *linha;
        ImprimirNota(s, nfs, true);

        const ListasDasVendas listas(s);
        QString pastaNFC, pastaNFe;
        if (const std::optional<DadosDaEmpresa> e = listas.Empresa(n.cdemp)) {
            pastaNFC = e->caminhoNfc;
            pastaNFe = e->caminhoNfe;
        }
        // What the mail needs is gathered inside the same try as the printing, so a failure in
        // either ends here without offering to send. The two folders stay empty if the company is
        // not found.
        xml = ArquivoXmlDaNota(n.xml, n.modelo, n.idNota, pastaNFC, pastaNFe);
        const std::optional<DadosDoCliente> cliente = listas.ClientePorCodigo(n.cdcli);
        // A customer not found gives an empty address, which the user can fill in at the dialog.
        email = cliente ? cliente->email : QString();
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    if (MensagemSimNao(u"Deseja enviar a nota por email?"_s) != 1)
        return;
    EnviarEmail(email, n.decli, xml, QString::number(n.numnf));
}

// Asks for the address and mails the XML with its PDF. It returns true only once the mail has
// gone; a dismissed dialog, or an address that is empty or has no "@", returns false without a
// message.
bool TF_ConsNF::EnviarEmail(const QString &email, const QString &nome, const QString &xml, const QString &numero)
{
    QInputDialog d(this);
    d.setObjectName(u"EnviarEmail"_s);
    d.setWindowTitle(u"Enviar Email"_s);
    d.setLabelText(u"Email de destino"_s);
    d.setTextValue(email.trimmed());
    if (d.exec() != QDialog::Accepted)
        return false;
    const QString para = d.textValue().trimmed();
    if (para.isEmpty() || !para.contains(u'@'))
        return false;
    try {
        nfe::TVIVoNFe componente;
        // The DANFE mailed carries the issuing company's lines, as the one the
        // invoice screen printed.
        shell::ConfiguracaoFiscal::Campos fiscal;
        shell::ConfiguracaoFiscal::LerCampos(fiscal, [](const QString &) {});
        // The issuing company is taken from the selected invoice and not from the one the user is
        // logged into; the latter serves only when there is no selection or the company is not
        // found.
        const int cdemp = m_atual ? m_atual->cdemp : m_contexto.EmpresaAtual().CDEMP();
        const auto empresa = orm::TSimpleDAO<TT_EMP>(orm::TSimpleQuery::New(m_contexto.DM().Conexao())).Find(cdemp);
        // The PDF is written to the folder of the XML, and the two are attached together.
        const QString pdf = nfe::EmailDaNota::GerarPDF(componente, xml, QFileInfo(xml).absolutePath(),
                                                       empresa ? *empresa : m_contexto.EmpresaAtual(), fiscal.LogoMarca);
        const QString fantasia = m_contexto.Sessao().fantasia;
        // The customer code set up as the final consumer gets a different body text.
        const bool consumidor = m_atual && m_atual->cdcli == m_contexto.ConfigAtual().CODCONS();
        // Every mail from here is copied to the sender's own mailbox.
        m_contexto.DM().EnviarEmail(para, AssuntoDoEmail(fantasia, numero),
                                    CorpoDoEmail(nome, numero, consumidor, fantasia, m_contexto.NomeDoSistema(),
                                                 shell::ConfiguracaoFiscal::SiteDoFabricante()),
                                    {xml, pdf}, {TContaDeEmailPadrao::Carregar().usuario},
                                    RemetenteDoEmail(fantasia, numero));
    } catch (const Error &e) {
        MostraMensagem(u"Erro ao enviar e-mail.\n"_s + e.message(), u"Aviso"_s);
        return false;
    }
    MostraMensagem(u"Email enviado com sucesso!"_s, u"Confirmação"_s);
    return true;
}

void TF_ConsNF::btnEnviarClick()
{
    // Refuses a second run, an empty list and a screen where nothing has been queried yet.
    if (m_enviando || m_modelo->rowCount() == 0 || !m_filtroDaLista)
        return;
    QList<NotaEmitida> notas;
    try {
        // The run covers the whole list, pages not yet scrolled to included, and not just the
        // selected row. It uses the filter the list was read with, whatever the boxes say now.
        notas = LerTodasAsNotas(m_contexto.DM().Conexao(), *m_filtroDaLista);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // From here on, what the worker needs is copied into locals, since the user goes on using the
    // screen while it runs. The clock is the exception: only its address is taken, so it has to
    // outlive the run.
    const TVendrixDbConnectionInfo conexao = m_contexto.DM().Conexao().info();
    const TT_EMP empresa = m_contexto.EmpresaAtual();
    const TT_CONFIG config = m_contexto.ConfigAtual();
    const Clock *relogio = &m_contexto.Relogio();
    const bool descontoItem = chkDescontoNoItem->isChecked();
    const QString endereco = nfe::ClassificacaoIBSCBS::Endereco().text();
    // Copied for a reason: naming the member inside the worker's [=] function would capture the
    // screen itself and read it from the other thread.
    const QString ca = arquivoCA;
    const std::function<bool()> online = temInternet ? temInternet : [] { return NetworkChecks::TemConexaoInternet(); };
    std::shared_ptr<nfe::TVIVoNFe> componente = m_componente;
    // Shared by the worker, which fills it, and the closing function, which reads it after the
    // worker is done; that order is what makes a lock unnecessary.
    auto resultados = std::make_shared<QList<ResultadoDaPendente>>();
    if (!arquivoCA.isEmpty())
        m_componente->Configuracoes().WebServices().setArquivoCA(arquivoCA);
    // Set before the start, so that the refresh turns the button off and a second click finds the
    // run under way.
    m_enviando = true;
    AtualizarCampos();
    // The worker has its own connection; nothing of the screen is touched there.
    vx::dfe::TTarefaDFe::Iniciar(
        this, *m_componente,
        [=] {
            Session sessao(conexao);
            sessao.open();
            orm::TSimpleDAO<TT_NFS> notasFiscais(orm::TSimpleQuery::New(sessao));
            // Reads the row afresh at each use, because the classification step changes the
            // invoice between one action and the next.
            const auto linha = [&](int autocod) {
                const auto nota = notasFiscais.Find(autocod);
                if (!nota)
                    throw Error(u"A nota não foi encontrada."_s);
                return *nota;
            };
            TClassificacaoDoCupom classificacao(sessao, empresa, *relogio);
            AcoesDoEnvio acoes;
            acoes.classificar = [&](int autocod) {
                return classificacao.ClassificarTributacaoItens(linha(autocod), endereco, ca);
            };
            acoes.temInternet = online;
            acoes.aplicar = [&](int autocod, const QString &resposta) {
                AplicarClassificacaoIBSCBS(sessao, autocod, linha(autocod).CDEMP(), resposta,
                                           nfe::ClassificacaoIBSCBS::AnoNaLoja(empresa.ESTEMP(), *relogio),
                                           relogio->now());
            };
            // Each invoice gets a new sender but the same component, the one the destructor
            // cancels. The reason is filled in only on a refusal.
            acoes.enviar = [&](int autocod, QString &motivo) {
                nfe::TDMEnvioDeNotaFiscal envio(sessao, *componente, empresa, config, nfe::TerminalFiscal{}, *relogio);
                const bool autorizada = envio.EnviarNotaFiscal(autocod, descontoItem, false);
                if (!autorizada)
                    motivo = envio.UltimoResultado().mensagem;
                return autorizada;
            };
            *resultados = EnviarPendentes(sessao, notas, acoes);
        },
        [](const QString &) {},
        [this, resultados](std::exception_ptr falha) {
            // Cleared before the query at the end, whose refresh would otherwise leave the send
            // button off. The list is read again after a failure too, since some invoices may have
            // gone before it.
            m_enviando = false;
            if (falha)
                MensagemOK(vx::dfe::TTarefaDFe::Mensagem(falha));
            else {
                MensagemOK(ResumoDoEnvio(*resultados));
                OferecerImpressao(*resultados);
            }
            BitBtn1Click();
        });
}

void TF_ConsNF::OferecerImpressao(const QList<ResultadoDaPendente> &resultados)
{
    // As the counter does after each authorisation, here on the screen's
    // thread once the run is over, in the order the invoices went.
    for (const ResultadoDaPendente &r : resultados) {
        // An invoice that did not go is skipped without a question, since the first test cuts the
        // second short.
        if (!r.enviada || MensagemSimNao(u"Deseja imprimir a guia do NFC-e?"_s) != 1)
            continue;
        try {
            Session &s = m_contexto.DM().Conexao();
            const auto linha = orm::TSimpleDAO<TT_NFS>(orm::TSimpleQuery::New(s)).Find(r.autocod);
            if (!linha)
                throw Error(u"A nota %1 não foi encontrada."_s.arg(r.numnf));
            TT_NFS nfs = *linha;
            ImprimirNota(s, nfs, false);
        } catch (const Error &e) {
            // The error is shown inside the loop, so one invoice that fails to print does not keep
            // the next ones from being offered.
            MensagemDoErro(e);
        }
    }
}

void TF_ConsNF::BitBtn3Click()
{
    close();
}

// Returning true keeps the event from its widget; whatever is not handled here goes on as usual.
bool TF_ConsNF::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lbData && event->type() == QEvent::MouseButtonDblClick) {
        // Changes only the caption; the list on screen keeps the date it was read by until the
        // next query.
        lbData->setText(lbData->text() == u"Emissão" ? u"Envio"_s : u"Emissão"_s);
        return true;
    }
    if (watched == DBGrid1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const QModelIndex i = DBGrid1->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        // A cell that is not editable falls through, and the view then reports its own double
        // click, which opens the items.
        if (i.isValid() && (m_modelo->flags(i) & Qt::ItemIsEditable)) {
            LiberarNaGrade(i);
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        // The CPF box is absent because it is never locked by a filled value.
        for (QLineEdit *e : {edRecibo, edProtocolo, edIdNota})
            if (watched == e) {
                LiberarEdicao(e);
                return true;
            }
    }
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        // Enter in any one of the four boxes saves them all.
        for (QLineEdit *e : {edRecibo, edProtocolo, edIdNota, edCpfNfc})
            if (watched == e && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
                GravarDadosAutorizacao();
                return true;
            }
        // The key does nothing here without a selected invoice and then goes on to the grid.
        if (watched == DBGrid1 && k->key() == Qt::Key_F4 && m_atual) {
            MostraMensagem(u"Usuário: "_s + m_atual->usucanc + u"\nData: "_s +
                           m_atual->dtcanc.toString(u"dd/MM/yyyy hh:mm:ss"_s) + u"\n\nMotivo: "_s + m_atual->motivocanc);
            return true;
        }
        if (watched == DBGrid1 && k->key() == Qt::Key_F5) {
            BitBtn7Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vx::sales

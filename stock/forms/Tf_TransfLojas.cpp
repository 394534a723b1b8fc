/*
 * Runs a window with two tabs: one builds a transfer of stock from the logged company to another,
 * the other accepts or rejects transfers still open for this company. The new transfer lives in
 * m_lista, and t_ven is redrawn from it after a change to its rows. Product search, requisition
 * import, stock position, entry notes and a retyped code all add lines through postar, which looks
 * the product up at the origin and limits the quantity. m_preparando, set by NovaTransferencia,
 * must be on before a destination can be kept, an import run or a transfer concluded. Abrir resets
 * both tabs on first show and after a transfer is concluded, accepted or rejected.
 */
#include "stock/forms/Tf_TransfLojas.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/ui/AberturaDaJanela.h"
#include "stock/products/ListasDoEstoque.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/ImpressaoDeTexto.h"
#include "core/shell/TelaComDireito.h"
#include "core/report/Report.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "core/util/SystemInfo.h"
#include "stock/forms/CamposDoEstoque.h"
#include "stock/forms/TF_EstMinSug.h"
#include "stock/forms/TF_ImpReq.h"
#include "stock/forms/TF_PropItens.h"
#include "stock/forms/Tfrmconfirmartransf.h"
#include "stock/forms/Tfrmconfusu.h"
#include "stock/forms/VisualizadoresDoProduto.h"
#include "stock/inventory/RelatoriosDoEstoque.h"
#include "stock/inventory/TextoDoEstoque.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace {

// Column positions in t_ven. They must keep the order of the headings given in the constructor and
// of the cells built in mostrarLista, because both are matched by position: cQtde is 1, so
// celulaAlterada reads the second cell as the quantity.
enum Coluna { cCodigo, cQtde, cUnd, cEmb, cDescricao, cFabricante, cTotalDeColunas };

// First entry of emp2 and its resting choice. destino() turns it into 0, the value that stops both
// the import and the conclusion.
const QString SemDestino = u"---"_s;

// Fills one row with new items, which the table then owns, deleting those they replace. The row
// must already exist, so callers set the row count first. Columns not named in editaveis become
// read-only. Each setItem fires cellChanged, which is why mostrarLista raises m_mostrando around
// its calls.
void preencher(QTableWidget *g, int r, const QStringList &celulas, const QList<int> &editaveis = {})
{
    for (int c = 0; c < celulas.size(); ++c) {
        auto *item = new QTableWidgetItem(celulas.at(c));
        if (!editaveis.contains(c))
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        g->setItem(r, c, item);
    }
}

} // namespace

// Builds the widgets and links the signals; the lists are loaded later, by Abrir. Qt::Window keeps
// this a window of its own even when it has a parent.
Tf_TransfLojas::Tf_TransfLojas(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QWidget(parent, Qt::Window), m_contexto(contexto)
{
    setObjectName(u"Tf_TransfLojas"_s);
    setWindowTitle(u"Transferencia Entre Lojas"_s);
    // An empty name means the user was not confirmed, and the callers then give up without writing
    // anything.
    confirmarUsuario = [this] {
        Tfrmconfusu d(m_contexto, this);
        d.exec();
        return d.passou ? d.usu : QString();
    };
    modoDeImpressao = [] { return shell::ImpressaoMatricial::ModoDeImpressao(); };
    // Cancelling and leaving the name blank both give an empty string. The caller does not tell
    // them apart and goes on with the transfer.
    perguntarRecebedor = [this] {
        QInputDialog d(this);
        d.setObjectName(u"NomeDoRecebedor"_s);
        d.setWindowTitle(u" Informe o nome da pessoa responsável pela carga "_s);
        d.setLabelText(u"Nome:"_s);
        return d.exec() == QDialog::Accepted ? d.textValue().trimmed() : QString();
    };
    // Gives the requisition number, the company that asked and the local company, in the order
    // sairDoDestino unpacks them into NrReq, EmpReq and EmpLocal. All three are qint64, so a
    // swapped order would still compile. Three zeros mean nothing was picked.
    escolherRequisicao = [this](qint64 local, qint64 quePediu) -> std::tuple<qint64, qint64, qint64> {
        TF_ImpReq d(m_contexto, local, quePediu, this);
        if (d.exec() == QDialog::Accepted)
            return {d.NrReq, d.EmpReq, d.EmpLocal};
        return {0, 0, 0};
    };
    auto *v = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    v->addWidget(PageControl1);

    auto *nova = new QWidget(PageControl1);
    auto *nv = new QVBoxLayout(nova);
    auto *empresas = new QHBoxLayout;
    emp1 = new QLineEdit(nova);
    emp1->setObjectName(u"emp1"_s);
    emp1->setReadOnly(true);
    emp2 = new QComboBox(nova);
    emp2->setObjectName(u"emp2"_s);
    btNova = new QPushButton(u"Nova Transferência"_s, nova);
    btNova->setObjectName(u"btNova"_s);
    empresas->addWidget(new QLabel(u"Origem"_s, nova));
    empresas->addWidget(emp1, 1);
    empresas->addWidget(new QLabel(u"Destino"_s, nova));
    empresas->addWidget(emp2, 1);
    empresas->addWidget(btNova);
    nv->addLayout(empresas);
    t_ven = GradeDoEstoque(nova, "t_ven", {u"Código"_s, u"Qtde"_s, u"Und"_s, u"Qtd Emb"_s, u"Descrição"_s, u"Fabricante"_s},
                      cDescricao);
    // Typing in a cell starts an edit, but the event filter sees the key first, so the shortcuts
    // it consumes on a marked line, such as + or D, do not open the editor.
    t_ven->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
    ui::TeclasDaTela::de(this).colunasDecimais(t_ven, {cQtde});
    nv->addWidget(t_ven, 1);
    auto *linha = new QHBoxLayout;
    btMais = new QPushButton(u"+"_s, nova);
    btMenos = new QPushButton(u"-"_s, nova);
    btNotas = new QPushButton(u"Notas de Entrada"_s, nova);
    btNotas->setObjectName(u"btNotas"_s);
    lblSaldo = new QLabel(u"0,00"_s, nova);
    lblSaldo->setObjectName(u"lblSaldo"_s);
    CheckBox1 = new QCheckBox(u"Imprimir Matricial"_s, nova);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    // This box counts only outside the graphic print mode; in graphic mode the document is
    // displayed whatever its state.
    CheckBox1->setChecked(true);
    linha->addWidget(btMais);
    linha->addWidget(btMenos);
    linha->addWidget(btNotas);
    linha->addWidget(new QLabel(u"Saldo Atual"_s, nova));
    linha->addWidget(lblSaldo);
    linha->addStretch();
    linha->addWidget(CheckBox1);
    nv->addLayout(linha);
    obs = new QPlainTextEdit(nova);
    obs->setObjectName(u"obs"_s);
    obs->setMaximumHeight(60);
    nv->addWidget(new QLabel(u"Observação"_s, nova));
    nv->addWidget(obs);
    btConcluir = new QPushButton(u"Concluir Transferencia"_s, nova);
    btConcluir->setObjectName(u"btConcluir"_s);
    // Stays off until NovaTransferencia turns it on, and Abrir turns it off again.
    btConcluir->setEnabled(false);
    btConsultar = new QPushButton(u"Consultar Transferência"_s, nova);
    btConsultar->setObjectName(u"btConsultar"_s);
    auto *fim = new QHBoxLayout;
    fim->addWidget(btConsultar);
    fim->addStretch();
    fim->addWidget(btConcluir);
    nv->addLayout(fim);
    PageControl1->addTab(nova, u"Nova Transferência"_s);

    auto *aberta = new QWidget(PageControl1);
    auto *av = new QVBoxLayout(aberta);
    gradeTransf = GradeDoEstoque(aberta, "gradeTransf", {u"Transf."_s, u"Saída"_s, u"Entrada"_s, u"Data"_s, u"Usuário"_s}, 1);
    gradeTransf->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gradeItens = GradeDoEstoque(aberta, "gradeItens", {u"Código"_s, u"Qtde"_s, u"UND"_s, u"Descrição"_s, u"EmpItem"_s}, 3);
    gradeItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lblItens = new QLabel(u"---"_s, aberta);
    lblItens->setObjectName(u"lblItens"_s);
    lblNota = new QLabel(aberta);
    lblNota->setObjectName(u"lblNota"_s);
    obsRecebimento = new QPlainTextEdit(aberta);
    obsRecebimento->setObjectName(u"obsRecebimento"_s);
    obsRecebimento->setMaximumHeight(60);
    av->addWidget(gradeTransf, 1);
    auto *itens = new QHBoxLayout;
    itens->addWidget(new QLabel(u"Itens"_s, aberta));
    itens->addWidget(lblItens);
    itens->addWidget(lblNota, 1);
    av->addLayout(itens);
    av->addWidget(gradeItens, 1);
    av->addWidget(obsRecebimento);
    auto *botoes = new QHBoxLayout;
    btAceitar = new QPushButton(u"Aceitar Transferência"_s, aberta);
    btAceitar->setObjectName(u"btAceitar"_s);
    btRejeitar = new QPushButton(u"Rejeitar Transferência"_s, aberta);
    btRejeitar->setObjectName(u"btRejeitar"_s);
    botoes->addStretch();
    botoes->addWidget(btAceitar);
    botoes->addWidget(btRejeitar);
    av->addLayout(botoes);
    PageControl1->addTab(aberta, u"Transferência em aberto"_s);

    for (QPushButton *b : {btNova, btConcluir, btConsultar, btMais, btMenos, btNotas, btAceitar, btRejeitar})
        b->setAutoDefault(false);
    // The three filters feed eventFilter: the two grids for their shortcut keys, emp2 to notice
    // when the destination is left.
    t_ven->installEventFilter(this);
    gradeItens->installEventFilter(this);
    emp2->installEventFilter(this);
    connect(btNova, &QPushButton::clicked, this, [this] { NovaTransferencia(); });
    connect(btConcluir, &QPushButton::clicked, this, [this] { ConcluirTransferencia(); });
    connect(btMais, &QPushButton::clicked, this, [this] { Mais(); });
    connect(btMenos, &QPushButton::clicked, this, [this] { Menos(); });
    connect(btNotas, &QPushButton::clicked, this, [this] { NotasDeEntrada(); });
    connect(btConsultar, &QPushButton::clicked, this, [this] {
        Tfrmconfirmartransf consulta(m_contexto, this);
        consulta.exec();
    });
    connect(btAceitar, &QPushButton::clicked, this, [this] { Aceitar(); });
    connect(btRejeitar, &QPushButton::clicked, this, [this] { Rejeitar(); });
    // Choosing in the list is not leaving the box: the import waits until
    // the focus goes elsewhere, so it runs once however the box was left.
    connect(emp2, &QComboBox::activated, this, [this] {
        // Outside a new transfer a choice snaps back to "---". The activated signal comes only
        // from the user, so this reset, or Abrir refilling the box, does not fire it again.
        if (!m_preparando)
            emp2->setCurrentIndex(0);
    });
    // Also fires while the program fills the grid; celulaAlterada ignores those calls through
    // m_mostrando.
    connect(t_ven, &QTableWidget::cellChanged, this, [this](int l, int c) { celulaAlterada(l, c); });
    connect(t_ven, &QTableWidget::currentCellChanged, this, [this](int l) {
        // Grid row and list index are the same number. With no current row (-1), or a row beyond
        // the list, the balance reads zero.
        lblSaldo->setText(l >= 0 && l < m_lista.size() ? m_lista.at(l).saldoLocal.toString(2) : u"0,00"_s);
    });
    connect(gradeTransf, &QTableWidget::currentCellChanged, this, [this](int l) { mostrarItensDaAberta(l); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        // Rejecting needs both an open transfer and the menu item visible to this user, the same
        // test Abrir makes.
        btRejeitar->setEnabled(!m_abertas.isEmpty() && m_contexto.ItemVisivel(u"RejeitarTransferencia1"_s));
    });
}

void Tf_TransfLojas::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!ui::AberturaDaJanela(event))
        return;
    // m_aberta lets Abrir run only once from here, so hiding and showing the window again does not
    // wipe a transfer being prepared.
    if (!m_aberta) {
        m_aberta = true;
        Abrir();
    }
}

qint64 Tf_TransfLojas::origem() const
{
    return m_contexto.EmpresaAtual().CDEMP();
}

// Reads the company code from the first three characters of the chosen text, so a text starting
// with "012" gives 12. The text built by TextoDaEmpresa must therefore keep the code within those
// three places. "---" and an empty box give 0, meaning no destination.
qint64 Tf_TransfLojas::destino() const
{
    return emp2->currentText() == SemDestino ? 0 : emp2->currentText().left(3).trimmed().toLongLong();
}

// Puts the whole screen back to its starting state. If loading fails, the error is shown and the
// reset still goes on, so the buttons and fields end up in a known state.
void Tf_TransfLojas::Abrir()
{
    m_lista.clear();
    m_preparando = false;
    mostrarLista();
    emp1->setText(TextoDaEmpresaLogada(m_contexto));
    emp2->clear();
    // Added before the companies so that index 0 is the entry without a destination, which the
    // activated handler relies on.
    emp2->addItem(SemDestino);
    try {
        for (const CodigoEDescricao &e : ListasDoEstoque(m_contexto.DM().Conexao()).OutrasEmpresasPorApelido(origem()))
            emp2->addItem(TextoDaEmpresa(e.codigo, e.descricao));
        m_abertas = TransferenciasAbertas(m_contexto.DM().Conexao(), origem());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    mostrarAbertas();
    btNova->setEnabled(true);
    btConcluir->setEnabled(false);
    btAceitar->setEnabled(!m_abertas.isEmpty());
    btRejeitar->setEnabled(!m_abertas.isEmpty() && m_contexto.ItemVisivel(u"RejeitarTransferencia1"_s));
    obs->clear();
    lblSaldo->setText(u"0,00"_s);
    // The requisition keys must go back to zero, or the next transfer would be recorded against
    // the previous requisition and sairDoDestino would not offer a new one.
    NrReq = EmpReq = EmpLocal = 0;
    if (!m_abertas.isEmpty()) {
        MensagemOK(u"Existem Produtos em Transferência para confirmar a entrada neste estoque"_s);
        PageControl1->setCurrentIndex(1);
    } else {
        PageControl1->setCurrentIndex(0);
    }
}

// Opens the new transfer for filling. The focus goes to emp2 on purpose: leaving that box is what
// later starts the requisition import.
void Tf_TransfLojas::NovaTransferencia()
{
    m_preparando = true;
    btNova->setEnabled(false);
    btConcluir->setEnabled(true);
    PageControl1->setCurrentIndex(0);
    emp2->setFocus();
}

// Runs each time the destination box is left, and does nothing until a transfer is being prepared
// and a company is chosen. A requisition already picked is not asked for again; its lines are
// posted again, and postar refuses the products already listed.
void Tf_TransfLojas::sairDoDestino()
{
    if (!m_preparando || destino() == 0)
        return;
    try {
        Session &s = m_contexto.DM().Conexao();
        // The database is asked for open requisitions only while none is picked, because && stops
        // at the first false test.
        if (NrReq == 0 && !RequisicoesAbertas(s, origem(), destino()).isEmpty()) {
            // "Não" ends the import here, with nothing more offered.
            if (!MensagemSimNao(u"Importa itens requisitados por esta empresa?"_s))
                return;
            std::tie(NrReq, EmpReq, EmpLocal) = escolherRequisicao(origem(), destino());
        }
        if (NrReq != 0) {
            // A picked requisition without a local company falls back to the logged one.
            const ImportacaoDaRequisicao r =
                LinhasDaRequisicao(s, NrReq, destino(), EmpLocal ? EmpLocal : origem(), m_contexto.Relogio());
            for (const QString &m : r.semSaldo)
                MensagemOK(m);
            for (const LinhaDaTransferencia &l : r.linhas) {
                Linha linha;
                linha.transferencia = l;
                postar(linha);
            }
        }
        // Nothing to send yet: the requisitions stay on offer, and the one
        // picked now comes in the next time the destination is left.
        if (m_lista.isEmpty())
            std::tie(NrReq, EmpReq, EmpLocal) = escolherRequisicao(origem(), destino());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // Also reached after an error, so lines posted before the failure are shown.
    mostrarLista(0);
}

// The single way into m_lista. The line comes by value and needs little more than its product
// code, since the rest is completed here. A refusal is told to the user but not returned, so a
// caller that must know compares the size of the list. Redrawing is left to the caller.
void Tf_TransfLojas::postar(Linha l)
{
    const auto item = ItemParaTransferencia(m_contexto.DM().Conexao(), l.transferencia.cditem, origem());
    if (!item) {
        MensagemOK(u"Saldo insuficiente no estoque!"_s);
        return;
    }
    // One line per product: only the code is compared, so a second line of the same product is
    // refused even with another quantity or note.
    for (const Linha &x : std::as_const(m_lista))
        if (x.transferencia.cditem == l.transferencia.cditem) {
            MensagemOK(u"Este item ja encontra-se na lista."_s);
            return;
        }
    const LinhaDaTransferencia &i = item->linha;
    // These fields are always taken from the origin's stock record, so a cost, unit or description
    // brought by a note or by the stock position is replaced. The quantity, the item note and any
    // requisition link stay as the caller gave them.
    l.transferencia.empitem = i.empitem;
    l.transferencia.deitem = i.deitem;
    l.transferencia.undven = i.undven;
    l.transferencia.custo = i.custo;
    l.transferencia.preco = i.preco;
    l.mrcitem = item->mrcitem;
    l.qtembitem = item->qtembitem;
    l.saldoLocal = item->saldoLocal;
    l.disponivel = item->disponivel;
    // A line without a quantity, as the product search sends it, skips this check and waits for
    // the user to type one. Otherwise, if 10 are asked and QuantidadeTransferivel answers 6, the
    // user is warned and the line enters with 6; if it answers nothing, the line is dropped.
    if (l.transferencia.qtde > Currency()) {
        const auto q = QuantidadeTransferivel(l.transferencia.qtde, item->disponivel);
        if (!q || *q != l.transferencia.qtde)
            MensagemOK(u"Não existe saldo para transferência"_s);
        if (!q)
            return;
        l.transferencia.qtde = *q;
    }
    m_lista << l;
}

void Tf_TransfLojas::Mais()
{
    shell::PedidoDeConsulta p;
    p.campos = {u"Deitem"_s, u"SaldoLocal"_s, u"mrcitem"_s, u"undVen"_s, u"Qtembitem"_s, u"cditem"_s};
    p.titulos = {u"Descrição"_s, u"SaldoLocal"_s, u"Fabricante"_s, u"Und"_s, u"Embalagem"_s, u"Código"_s};
    p.tabela = u"ViewSaldoEstPorEmp"_s;
    p.campoRetorno = u"cditem"_s;
    // Only products of the origin company with a balance above zero are offered.
    p.filtros = {{u"empsaldo"_s, shell::FiltroDaConsulta::Operador::Igual, origem()},
                 {u"saldolocal"_s, shell::FiltroDaConsulta::Operador::Maior, 0}};
    const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(p);
    if (!r.escolhido())
        return;
    Linha l;
    l.transferencia.cditem = r.valor.toLongLong();
    try {
        postar(l);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // Marks the last line, normally the one just added. With an empty list the index is -1 and no
    // cell is marked.
    mostrarLista(int(m_lista.size()) - 1);
}

void Tf_TransfLojas::Menos()
{
    RemoverDaLista(m_lista, t_ven->currentRow(), [this](int linha) { mostrarLista(linha); });
}

void Tf_TransfLojas::AbrirPosicaoDeEstoque()
{
    // Tag 2: the marked items come back to this list.
    std::unique_ptr<TF_EstMinSug> posicao;
    try {
        posicao = shell::CriarTela<TF_EstMinSug>(m_contexto, u"TF_EstMinSug", m_contexto, this, 2, this);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    posicao->exec();
}

void Tf_TransfLojas::NotasDeEntrada()
{
    std::unique_ptr<Tf_NotaForm> notas;
    try {
        notas = shell::CriarTela<Tf_NotaForm>(m_contexto, u"Tf_NotaForm", m_contexto, this);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // Must come before exec, which blocks until the window closes: the chosen note's products are
    // handed to this pointer while it is open.
    notas->ParaTransferencia(this);
    notas->exec();
}

void Tf_TransfLojas::ReceberDaPosicao(const QList<LinhaDaPosicao> &marcadas)
{
    // The try surrounds the loop, so the first database error ends it with one message, and the
    // lines already posted stay in the list.
    try {
        for (const LinhaDaPosicao &p : marcadas) {
            Linha l;
            l.transferencia = LinhaDaTransferenciaDaPosicao(p);
            l.mrcitem = p.mrcitem;
            l.qtembitem = p.qtembitem;
            postar(l);
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    mostrarLista(int(m_lista.size()) - 1);
}

void Tf_TransfLojas::ReceberDaNota(const QList<ProdutoDaNotaParaTransferir> &produtos)
{
    try {
        for (const ProdutoDaNotaParaTransferir &p : produtos) {
            // A plain line: the note's keys are no requisition of another
            // store, so nothing of a requisition is linked to it.
            Linha l;
            l.transferencia.cditem = p.cditem;
            l.transferencia.empitem = p.empitem;
            // The note's quantity is only a request here; postar may lower it to what the origin
            // can send.
            l.transferencia.qtde = p.qtsol;
            l.transferencia.deitem = p.deitem;
            l.transferencia.undven = p.undven;
            l.transferencia.custo = p.custo;
            l.mrcitem = p.mrcitem;
            postar(l);
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    mostrarLista(int(m_lista.size()) - 1);
}

// Takes a typed code or quantity into m_lista. The grid text is never trusted as the value: the
// closing redraw shows what the list holds, so a refused entry returns to its former text.
void Tf_TransfLojas::celulaAlterada(int linha, int coluna)
{
    if (m_mostrando || linha < 0 || linha >= m_lista.size())
        return;
    if (coluna == cCodigo) {
        trocarProduto(linha, t_ven->item(linha, coluna)->text());
        return;
    }
    if (coluna != cQtde)
        return;
    const auto n = NumeroDigitado(t_ven->item(linha, coluna)->text());
    // A reference into the list, which stops being valid once removeAt runs below; it must not be
    // used after that.
    Linha &l = m_lista[linha];
    if (!n || *n <= Currency()) {
        MensagemOK(u"Informe a quantidade com números acima de 0."_s);
    } else if (const auto q = QuantidadeTransferivel(*n, l.disponivel); !q) {
        MensagemOK(u"Não existe saldo para transferência"_s);
        m_lista.removeAt(linha);
    } else {
        if (*q != *n)
            MensagemOK(u"Não existe saldo para transferência"_s);
        l.transferencia.qtde = *q;
    }
    // Removing the last line needs the smaller index: with rows 0 to 2 and row 2 removed, min(2,
    // 1) marks row 1. When the only line goes, the result is -1 and nothing is marked.
    mostrarLista(std::min(linha, int(m_lista.size()) - 1));
}

void Tf_TransfLojas::trocarProduto(int linha, const QString &digitado)
{
    bool ok = false;
    const qint64 codigo = digitado.trimmed().toLongLong(&ok);
    if (!ok || codigo <= 0) {
        MensagemOK(u"Informe somente números!"_s);
        mostrarLista(linha);
        return;
    }
    // The same code retyped, perhaps with leading zeros, only redraws the row, so the line keeps
    // its quantity and its requisition link.
    if (codigo == m_lista.at(linha).transferencia.cditem) {
        mostrarLista(linha);
        return;
    }
    // The line is posted again as the product typed, with its quantity and
    // note; whatever it served of a requisition was of the other product.
    const Linha antiga = m_lista.takeAt(linha);
    Linha nova;
    nova.transferencia.cditem = codigo;
    nova.transferencia.qtde = antiga.transferencia.qtde;
    nova.transferencia.obsit = antiga.transferencia.obsit;
    // Measured after the old line is out, because postar gives no result and growth is the sign
    // that it took the new one. With 3 lines and row 1 edited, the count is 2 here and 3 after
    // posting; the new line is then moved from index 2 back to row 1.
    const qsizetype antes = m_lista.size();
    try {
        postar(nova);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    if (m_lista.size() > antes)
        m_lista.move(m_lista.size() - 1, linha);
    mostrarLista(std::min(linha, int(m_lista.size()) - 1));
}

// Redraws the grid from m_lista and marks the quantity cell of the given row; an index outside the
// list leaves the marking alone.
void Tf_TransfLojas::mostrarLista(int atual)
{
    // Without this flag each cell written below would reach celulaAlterada as if typed, and that
    // would redraw the grid again from inside this loop.
    m_mostrando = true;
    t_ven->setRowCount(int(m_lista.size()));
    for (int r = 0; r < m_lista.size(); ++r) {
        const Linha &l = m_lista.at(r);
        preencher(t_ven, r,
                  {QString::number(l.transferencia.cditem), texto::quantidade(l.transferencia.qtde, 4),
                   l.transferencia.undven, texto::quantidade(l.qtembitem, 2), l.transferencia.deitem, l.mrcitem},
                  {cCodigo, cQtde});
    }
    m_mostrando = false;
    if (atual >= 0 && atual < m_lista.size())
        t_ven->setCurrentCell(atual, cQtde);
}

// Confirms the destination and the user, writes the transfer, then prints and resets the screen.
// Nothing is written before the call to stock::ConcluirTransferencia, so leaving at an earlier
// step keeps the list as it was.
void Tf_TransfLojas::ConcluirTransferencia()
{
    if (m_lista.isEmpty()) {
        MensagemOK(u"Não há itens para iniciar transferência!"_s);
        return;
    }
    if (!MensagemSimNao(u"Deseja confirmar transferência para a loja "_s + emp2->currentText().mid(3) + u'?') ||
        !m_preparando || destino() == 0)
        return;
    const QString usuario = confirmarUsuario();
    if (usuario.isEmpty())
        return;
    // In the graphic print mode the document names who takes the load.
    const bool grafico = modoDeImpressao() == u"MODO GRÁFICO";
    // Asked before writing because the name is stored with the transfer as well as shown on the
    // document.
    const QString recebedor = grafico ? perguntarRecebedor() : QString();
    // The namespace is needed: inside this class the plain name finds the method
    // NovaTransferencia, not the type.
    stock::NovaTransferencia t;
    t.origem = origem();
    t.destino = destino();
    t.observacao = obs->toPlainText();
    t.motorista = recebedor;
    // Both keys are zero when no requisition was imported.
    t.nrReq = NrReq;
    t.empReq = EmpReq;
    for (const Linha &l : std::as_const(m_lista)) {
        LinhaDaTransferencia x = l.transferencia;
        // The screen keeps the package quantity beside the transfer line, so it has to be copied
        // in before the line goes out.
        x.qtembitem = l.qtembitem;
        t.linhas << x;
    }
    // Carries two users: the code of the one logged in and the name of the one who confirmed in
    // the dialog.
    const ContextoDaTransferencia c{origem(), m_contexto.UsuarioAtual().CDUSU(), usuario, NomeDoComputador(),
                                    IpLocal()};
    qint64 numero = 0;
    try {
        // Calls the free function; without the namespace the name would find this method.
        numero = stock::ConcluirTransferencia(m_contexto.DM().Conexao(), t, c, m_contexto.Relogio());
    } catch (const Error &e) {
        // Nothing was written: the list stays for another attempt.
        MensagemDoErro(e);
        return;
    }
    // Printed after the commit: a printer that fails loses nothing.
    const DocumentoDaTransferencia d = documento(numero, t);
    if (grafico) {
        try {
            m_contexto.Dialogos().Visualizar(RelatorioDaTransferencia(d, recebedor)->build(),
                                             u"Transferencia entre lojas"_s);
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    } else if (CheckBox1->isChecked()) {
        // Starts false so that a printer error, swallowed by the empty catch, ends in the same
        // message as a print that reports failure.
        bool impresso = false;
        try {
            impresso = m_contexto.Dialogos().Imprimir(ImpressaoDaTransferencia(d), u"Selecione a Impressora"_s);
        } catch (const Error &) {
        }
        if (!impresso)
            MensagemOK(u"Não Consegui imprimir!!!"_s);
    }
    // Reached even when printing failed, since the transfer is already written and its list must
    // not be sent twice.
    Abrir();
}

// Reads the company names from the boxes on the screen, so it must run before Abrir refills them.
// The lines come from t, which already carries the package quantities.
DocumentoDaTransferencia Tf_TransfLojas::documento(qint64 numero, const stock::NovaTransferencia &t) const
{
    DocumentoDaTransferencia d;
    d.numero = numero;
    d.origem = emp1->text();
    d.destino = emp2->currentText();
    d.emissao = m_contexto.Relogio().now();
    // The observation as the header holds it.
    d.observacao = LimparTextoTransferencia(t.observacao, 100);
    d.linhas = t.linhas;
    return d;
}

void Tf_TransfLojas::mostrarAbertas()
{
    gradeTransf->setRowCount(int(m_abertas.size()));
    for (int r = 0; r < m_abertas.size(); ++r) {
        const TransferenciaAberta &a = m_abertas.at(r);
        preencher(gradeTransf, r,
                  {QString::number(a.codtransf), a.apelidoOrigem, a.apelidoDestino, a.data.toString(u"yyyy-MM-dd"_s),
                   a.remetente});
    }
    // Index -1 clears the item grid and its labels, so nothing of an earlier transfer stays on
    // view.
    if (m_abertas.isEmpty()) {
        mostrarItensDaAberta(-1);
        return;
    }
    gradeTransf->setCurrentCell(0, 0);
    // Called directly as well, because setCurrentCell emits nothing when the marked cell was
    // already the first one, as can happen on a reload.
    mostrarItensDaAberta(0);
}

void Tf_TransfLojas::mostrarItensDaAberta(int l)
{
    // Stays empty when no transfer is marked or the query fails, and the grid below is then
    // emptied rather than left with another transfer's items.
    QList<LinhaDaTransferencia> itens;
    if (l >= 0 && l < m_abertas.size()) {
        try {
            itens = ItensDaTransferencia(m_contexto.DM().Conexao(), m_abertas.at(l).codtransf);
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
        obsRecebimento->setPlainText(m_abertas.at(l).observacao);
        lblItens->setText(texto::zeros(itens.size(), 3));
        // Shows the note of the last item only; the empty test is needed because last() requires
        // at least one element.
        lblNota->setText(itens.isEmpty() ? QString() : itens.last().obsit.trimmed());
    } else {
        obsRecebimento->setPlainText(u"---"_s);
        lblItens->setText(u"---"_s);
        lblNota->clear();
    }
    gradeItens->setRowCount(int(itens.size()));
    for (int r = 0; r < itens.size(); ++r) {
        const LinhaDaTransferencia &i = itens.at(r);
        preencher(gradeItens, r,
                  {QString::number(i.cditem), texto::quantidade(i.qtde, 4), i.undven, i.deitem,
                   QString::number(i.empitem)});
    }
}

// Shared start of Aceitar and Rejeitar. It gives nothing when no transfer is marked, the answer is
// no, or the user is not confirmed, and the caller then just returns. The row is tested first, so
// no question appears without a transfer to act on.
std::optional<std::pair<qint64, ContextoDaTransferencia>> Tf_TransfLojas::confirmarRecebimento(const QString &pergunta)
{
    const int r = gradeTransf->currentRow();
    if (r < 0 || r >= m_abertas.size() || !MensagemSimNao(pergunta))
        return std::nullopt;
    const QString usuario = confirmarUsuario();
    if (usuario.isEmpty())
        return std::nullopt;
    // The pair holds its own copy of the transfer code, so it does not depend on m_abertas, which
    // Abrir loads again at the end.
    return std::pair{m_abertas.at(r).codtransf,
                     ContextoDaTransferencia{origem(), m_contexto.UsuarioAtual().CDUSU(), usuario, NomeDoComputador(),
                                             IpLocal()}};
}

void Tf_TransfLojas::Aceitar()
{
    const auto recebimento = confirmarRecebimento(u"Deseja ACEITAR o recebimento destes itens?"_s);
    if (!recebimento)
        return;
    const auto &[codtransf, c] = *recebimento;
    try {
        // Sends the observation as it stands in the box, with whatever the receiver changed in it.
        const RecebimentoConcluido rec = AceitarTransferencia(m_contexto.DM().Conexao(), codtransf,
                                                              obsRecebimento->toPlainText(), c, m_contexto.Relogio());
        for (const AvisoDoRecebimento &a : rec.avisos) {
            MensagemOK(a.padrao);
            MostraMensagem(a.simples);
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    MensagemOK(u"Transferência confirmada com sucesso!"_s);
    // Reloads the open transfers and resets both tabs, so a new transfer begun on the other tab
    // starts over too.
    Abrir();
}

// Follows the same path as Aceitar but sends no observation. On an error it returns before Abrir,
// leaving the transfer marked for another attempt.
void Tf_TransfLojas::Rejeitar()
{
    const auto recebimento = confirmarRecebimento(u"Deseja REJEITAR o recebimento destes itens?"_s);
    if (!recebimento)
        return;
    const auto &[codtransf, c] = *recebimento;
    try {
        RejeitarTransferencia(m_contexto.DM().Conexao(), codtransf, c, m_contexto.Relogio());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    MensagemOK(u"Transferência rejeitada com sucesso!"_s);
    Abrir();
}

bool Tf_TransfLojas::eventFilter(QObject *watched, QEvent *event)
{
    // The destination is left by a key, a click or a tab elsewhere.
    if (watched == emp2 && SaiuDoCampo(event))
        sairDoDestino();
    // Events other than keys, the focus-out among them, still go on to the widget after the import
    // has run.
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *k = static_cast<QKeyEvent *>(event);
    const QString t = k->text();
    if (watched == emp2 && (ui::controles::ehEnter(k) || k->key() == Qt::Key_Tab)) {
        // Leaving the box runs the import (the focus-out above).
        t_ven->setFocus();
        return true;
    }
    if (watched == t_ven) {
        // A key the cell editor let through (Enter ending a typed value)
        // belongs to the editing, not to the grid.
        if (QApplication::focusWidget() != t_ven)
            return false;
        // Compares the text rather than the key code, so the main keyboard and the numeric pad
        // work alike.
        if (t == u"+") {
            Mais();
            return true;
        }
        if (k->key() == Qt::Key_Delete || t == u"-") {
            Menos();
            return true;
        }
        if (k->key() == Qt::Key_F2) {
            AbrirPosicaoDeEstoque();
            return true;
        }
        const int r = t_ven->currentRow();
        if ((t == u"D" || t == u"d") && r >= 0 && r < m_lista.size()) {
            TF_InfDetProd nota(this);
            nota.setTag(2);
            nota.setWindowTitle(u"Observações do Item"_s);
            nota.setLimite(100);
            nota.setSomenteLeitura(false);
            nota.execute(m_lista.at(r).transferencia.obsit);
            // The execute result is not looked at; the memo text is taken back once the window
            // closes, cut to the limit of 100 set above. No redraw is needed because the item note
            // is not a grid column.
            m_lista[r].transferencia.obsit = nota.Memo1->toPlainText().left(100);
            return true;
        }
        if ((ui::controles::ehEnter(k)) && r >= 0 && r < m_lista.size()) {
            TF_PropItens saldos(m_contexto, this);
            saldos.Execute(m_lista.at(r).transferencia.cditem, m_lista.at(r).transferencia.empitem);
            return true;
        }
        // Returning false lets the remaining keys reach the grid, where they move the cursor or
        // open the cell editor.
        return false;
    }
    if (watched == gradeItens && (t == u"D" || t == u"d")) {
        const int a = gradeTransf->currentRow();
        const int i = gradeItens->currentRow();
        if (a >= 0 && a < m_abertas.size() && i >= 0) {
            // The items are read again because mostrarItensDaAberta keeps no copy. The result may
            // be shorter than the grid by now, hence the index test that follows.
            const auto itens = ItensDaTransferencia(m_contexto.DM().Conexao(), m_abertas.at(a).codtransf);
            if (i < itens.size()) {
                TF_InfDetProd nota(this);
                nota.setTag(0);
                nota.setWindowTitle(u"Observações do Item"_s);
                nota.setSomenteLeitura(true);
                nota.execute(itens.at(i).obsit);
            }
        }
        // The key is consumed even when no item is marked, so the letter does not start the grid's
        // own keyboard search.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vx::stock

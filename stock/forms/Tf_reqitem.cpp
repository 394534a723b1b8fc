/*
 * Lists requisition lines by filter and lets the user write them off, cancel them or print them.
 * filtro turns the fields into one filter, Listar fetches m_linhas with it and mostrar copies them
 * to the grid, where row r stands for m_linhas[r]. The actions find their line through that index,
 * so list and grid must change together. Writing off and cancelling share mudar, which passes a
 * series of checks and questions before touching the database and then lists again. Printing
 * fetches its own set of lines and shows it in the grid before building the report.
 */
#include "stock/forms/Tf_reqitem.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/FormHelpers.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "stock/forms/CamposDeCodigo.h"
#include "stock/forms/CamposDoEstoque.h"
#include "stock/inventory/ImpressosDaConsulta.h"
#include "stock/inventory/TextoDoEstoque.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace {

QTableWidgetItem *celula(const QString &texto)
{
    return new QTableWidgetItem(texto);
}

// The text colour of a selected cell, when its row asks for one.
constexpr int CorSelecionada = Qt::UserRole + 1;

// Gives single cells their own text colour while selected. An item's foreground applies to the
// unselected state, so the second colour travels in the CorSelecionada role and is put into the
// palette here.
class CoresDaSelecao : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base call fills the option from the index, so it must come first and the colour is
        // laid over its result. A cell without the role keeps the highlight colour of the palette.
        QStyledItemDelegate::initStyleOption(option, index);
        const QVariant cor = index.data(CorSelecionada);
        if (cor.isValid())
            option->palette.setColor(QPalette::HighlightedText, cor.value<QColor>());
    }
};

} // namespace

Tf_reqitem::Tf_reqitem(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"Tf_reqitem"_s);
    setWindowTitle(u"Requisição de Itens"_s);
    // Closing destroys the dialog, so it must be created with new, and a pointer to it is no
    // longer valid after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *v = new QVBoxLayout(this);
    auto *l1 = new QHBoxLayout, *l2 = new QHBoxLayout;
    cbemp3 = CampoDoFiltro(this, l1, "cbemp3", u"Loja / Dep.:"_s, false, this);
    lbemp = Nomeado<QLabel>(this, "lbemp");
    l1->addWidget(lbemp);
    pedido = CampoDoFiltro(this, l1, "pedido", u"Requisição"_s, false, this);
    Edit3 = CampoDoFiltro(this, l1, "Edit3", u"Produto"_s, false, this);
    ini = CampoDoFiltro(this, l2, "ini", u"Período"_s, true, this);
    fin = CampoDoFiltro(this, l2, "fin", u"até"_s, true, this);
    l2->addWidget(new QLabel(u"Usuário:"_s, this));
    cbusu = Nomeado<QComboBox>(this, "cbusu");
    // Lets eventFilter see the focus reaching the combo, which is when its user list is read.
    cbusu->installEventFilter(this);
    l2->addWidget(cbusu);
    l2->addWidget(new QLabel(u"ST"_s, this));
    cbst = Nomeado<QComboBox>(this, "cbst");
    cbst->addItems({QString(), u"A"_s, u"Q"_s, u"C"_s, u"B"_s, u"T"_s});
    l2->addWidget(cbst);
    CheckBox1 = new QCheckBox(u"Mostrar Canceladas"_s, this);
    CheckBox2 = new QCheckBox(u"Mostrar Baixadas"_s, this);
    CheckBox3 = new QCheckBox(u"Mostrar Vendas"_s, this);
    int n = 1;
    for (QCheckBox *c : {CheckBox1, CheckBox2, CheckBox3}) {
        c->setObjectName(u"CheckBox"_s + QString::number(n++));
        l2->addWidget(c);
        connect(c, &QCheckBox::clicked, this, [this] { Listar(); });
    }
    // textEdited comes from typing and not from setText, so the correction does not call itself.
    // Text already in capitals is left alone, because setText would move the cursor to the end.
    connect(Edit3, &QLineEdit::textEdited, Edit3, [this](const QString &t) {
        if (t != t.toUpper())
            Edit3->setText(t.toUpper());
    });
    v->addLayout(l1);
    v->addLayout(l2);
    DBGrid1 = GradeDoEstoque(this, "DBGrid1",
                             {u"SOL"_s, u"Requisição"_s, u"Código"_s, u"Descrição"_s, u"Solicitado"_s, u" Atendido"_s,
                              u"Usuário"_s, u"Data"_s, u"ST"_s, u"SaldoLocal"_s, u"Gerente"_s, u"Baixou/Cancelou"_s},
                             3);
    // The view does not take ownership of a delegate; the grid as its parent is what deletes it.
    DBGrid1->setItemDelegate(new CoresDaSelecao(DBGrid1));
    v->addWidget(DBGrid1, 1);
    auto *info = new QHBoxLayout;
    lbSolicitante = Nomeado<QLabel>(this, "lbSolicitante");
    lbLoja = Nomeado<QLabel>(this, "lbLoja");
    lbObs = Nomeado<QLabel>(this, "lbObs");
    for (QLabel *l : {lbSolicitante, lbLoja, lbObs})
        info->addWidget(l);
    v->addLayout(info);
    auto *b = new QHBoxLayout;
    b->addStretch();
    BitBtn5 = BotaoNaBarra(this, b, "BitBtn5", u"OK"_s);
    BitBtn6 = BotaoNaBarra(this, b, "BitBtn6", u"INCLUIR"_s);
    BitBtn1 = BotaoNaBarra(this, b, "BitBtn1", u"BAIXAR"_s);
    BitBtn2 = BotaoNaBarra(this, b, "BitBtn2", u"CANCELAR"_s);
    BitBtn4 = BotaoNaBarra(this, b, "BitBtn4", u"IMPRIMIR"_s);
    BitBtn3 = BotaoNaBarra(this, b, "BitBtn3", u"FECHAR"_s);
    v->addLayout(b);
    FundoDoTema(this, contexto);
    AplicaEstiloNasGrades(this);
    connect(BitBtn5, &QPushButton::clicked, this, [this] { Listar(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { Incluir(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Baixar(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Cancelar(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { Imprimir(); });
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::close);
    // Keeps the labels under the grid on the selected line, whether it changes by mouse, by
    // keyboard or by mostrar.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] { linhaAtual(); });
    m_campos = new CamposDeCodigo(contexto, this);
    m_campos->Ligar(cbemp3, lbemp,
                    DefinicaoDoCampo{u"t_emp"_s, {u"apelido"_s, u"cdemp"_s}, {u"Empresa"_s, u"Código"_s}, u"cdemp"_s,
                                     u"apelido"_s, QString(), QString(), true, false});
    ui::TeclasDaTela::de(this).enterAvanca({cbemp3, pedido, Edit3, ini, fin, cbst}).somenteDigitos(cbemp3);
}

// At each opening the period and the company go back to their starting values. Show events that
// AberturaDaJanela does not count as an opening leave the typed filter alone. The company is set
// by code, so its check is asked for by hand.
void Tf_reqitem::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!ui::AberturaDaJanela(event))
        return;
    PeriodoDeHoje(m_contexto, ini, fin);
    cbemp3->setText(QString::number(m_contexto.EmpresaAtual().CDEMP()));
    m_campos->Conferir(cbemp3);
}

bool Tf_reqitem::eventFilter(QObject *watched, QEvent *event)
{
    // The list is renewed before the combo handles the focus, so it follows the filter as it
    // stands now. The event still goes on to the base class; swallowing it would keep the combo
    // from taking the focus normally.
    if (watched == cbusu && event->type() == QEvent::FocusIn)
        preencherUsuarios();
    return QDialog::eventFilter(watched, event);
}

// Collects the fields as typed; just the two dates are parsed here. An unreadable date is told to
// the user at this point, so callers that get nullopt need only stop, without a second message.
std::optional<FiltroDeRequisicoes> Tf_reqitem::filtro()
{
    FiltroDeRequisicoes f;
    try {
        f.inicio = DataDaCaixa(ini, u"Período"_s);
        f.fim = DataDaCaixa(fin, u"até"_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return std::nullopt;
    }
    f.empresa = cbemp3->text();
    f.numero = pedido->text();
    f.produto = Edit3->text();
    f.usuario = cbusu->currentText();
    f.status = cbst->currentText();
    f.canceladas = CheckBox1->isChecked();
    f.baixadas = CheckBox2->isChecked();
    f.vendas = CheckBox3->isChecked();
    return f;
}

void Tf_reqitem::preencherUsuarios()
{
    const auto f = filtro();
    if (!f)
        return;
    // The choice is saved before clear() wipes it. The query runs ahead of clear() too, so a
    // failure leaves the old list in place.
    const QString escolhido = cbusu->currentText();
    try {
        const QStringList usuarios = UsuariosDasRequisicoes(m_contexto.DM().Conexao(), *f);
        cbusu->clear();
        cbusu->addItems(usuarios);
        // indexOf gives -1 when the earlier user is no longer listed, and max turns that into 0,
        // the first entry. A user found at position 3 is selected again.
        cbusu->setCurrentIndex(std::max<int>(0, int(usuarios.indexOf(escolhido))));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Replaces the listing with what the filter finds now. A failed query empties it as well, so the
// action buttons cannot work on lines from an earlier filter.
void Tf_reqitem::Listar()
{
    const auto f = filtro();
    if (!f) {
        // A date that cannot be read leaves no earlier listing behind to act on.
        m_linhas.clear();
        mostrar();
        return;
    }
    try {
        m_linhas = ListarRequisicoes(m_contexto.DM().Conexao(), *f);
    } catch (const Error &e) {
        m_linhas.clear();
        MensagemDoErro(e);
    }
    mostrar();
}

void Tf_reqitem::mostrar()
{
    // Going through zero drops the old items and the current cell, so no colour or selection of
    // the previous listing survives. Sorting the grid by itself would break the match between its
    // rows and m_linhas.
    DBGrid1->setRowCount(0);
    DBGrid1->setRowCount(int(m_linhas.size()));
    for (int r = 0; r < m_linhas.size(); ++r) {
        const LinhaDeRequisicao &l = m_linhas.at(r);
        // The order must follow the twelve headings given in the constructor, since the position
        // in this list becomes the column.
        const QStringList textos{QString::number(l.empven),
                                 QString::number(l.nrven),
                                 QString::number(l.cditem),
                                 l.deitem,
                                 texto::quantidade(l.qtdesol, 2),
                                 texto::quantidade(l.qtde, 2),
                                 l.codusu,
                                 l.data.date().toString(u"dd/MM/yyyy"_s),
                                 l.st,
                                 texto::quantidade(l.sldloc, 2),
                                 l.gerente,
                                 l.usualt};
        // Cancelled lines grey, written-off ones blue; selected, they turn
        // white, except "T", which turns red.
        const QColor cor = l.st == u"C" ? QColor(Qt::gray) : (l.st == u"B" || l.st == u"T") ? QColor(Qt::blue)
                                                                                          : QColor();
        // An invalid colour means "leave the default". A "T" line is blue and turns red when
        // selected, a "C" line goes from grey to white, and an "A" line gets neither colour.
        const QColor selecionada = l.st == u"T" ? QColor(Qt::red) : cor.isValid() ? QColor(Qt::white) : QColor();
        for (int c = 0; c < textos.size(); ++c) {
            QTableWidgetItem *i = celula(textos.at(c));
            if (cor.isValid())
                i->setForeground(cor);
            if (selecionada.isValid())
                i->setData(CorSelecionada, selecionada);
            DBGrid1->setItem(r, c, i);
        }
    }
    if (!m_linhas.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
    // Called directly because an empty listing sets no current cell, and the labels would
    // otherwise depend on a signal that may not come.
    linhaAtual();
}

// The line behind the grid's current row, or null when there is none. The upper bound matters
// because the grid can signal a change while its row count and m_linhas still differ. The pointer
// goes into m_linhas and is good only until the next listing.
const LinhaDeRequisicao *Tf_reqitem::atual() const
{
    const int r = DBGrid1->currentRow();
    return r >= 0 && r < m_linhas.size() ? &m_linhas.at(r) : nullptr;
}

void Tf_reqitem::linhaAtual()
{
    const LinhaDeRequisicao *l = atual();
    lbSolicitante->setText(l ? u"Solicitante: "_s + l->deven + u" - "_s + l->empsolic : QString());
    lbLoja->setText(l ? u"Loja / Dep: "_s + l->loja : QString());
    // The reason is added only when the line has one; without a current line the three labels are
    // cleared.
    lbObs->setText(l ? u"Obs.: "_s + l->obs + (l->motcanc.isEmpty() ? QString() : u" — Motivo: "_s + l->motcanc)
                     : QString());
}

void Tf_reqitem::Incluir()
{
    try {
        // The entry screen is made by its registered name, and a null result opens nothing. show()
        // returns at once, so the listing is not renewed here; a new requisition appears at the
        // next Listar.
        QWidget *w = m_contexto.Telas().criar(u"Tf_CadReq"_s, m_contexto, this);
        if (w)
            w->show();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Common path of Baixar and Cancelar. The order is company, permission, reason when cancelling,
// confirmation, scope, and then the change itself; leaving at any step before that writes nothing.
void Tf_reqitem::mudar(MudancaDaRequisicao m)
{
    const LinhaDeRequisicao *l = atual();
    if (!l)
        return;
    // A copy, because the dialogs below run their own event loops and the final Listar refills
    // m_linhas, while the pointer is tied to the list as it is now.
    const LinhaDeRequisicao linha = *l;
    const bool cancelar = m == MudancaDaRequisicao::Cancelar;
    if (linha.empven != m_contexto.EmpresaAtual().CDEMP()) {
        MensagemOK(RecusaDeOutraEmpresa(m));
        return;
    }
    // The permission dialog gets the requisition number to show what is being released, and its
    // mode is 8 for cancelling and 9 for writing off. Only the ok of the answer counts here.
    shell::PedidoDeLiberacao p;
    p.modo = cancelar ? 8 : 9;
    p.titulo = cancelar ? u"Cancelar requisição"_s : u"Baixar requisição"_s;
    p.grupoInformado = u"Numero"_s;
    p.textoInformado = QString::number(linha.nrven);
    if (!m_contexto.Dialogos().LiberaDesconto(p).ok) {
        MostraMensagem(cancelar ? u"Cancelamento não realizado, talvez você não tenha acesso ao cancelamento de "
                                  "requisições!!!"_s
                                : u"Baixa não realizada, talvez você não tenha acesso à efetivar a baixa de "
                                  "requisições!!!"_s);
        return;
    }
    QString motivo;
    if (cancelar) {
        QInputDialog d(this);
        d.setObjectName(u"MotivoDeCancelamento"_s);
        d.setWindowTitle(u"Motivo de Cancelamento"_s);
        d.setLabelText(u"Informe aqui:"_s);
        if (d.exec() != QDialog::Accepted) {
            MensagemOK(u"\rOperação abortada pelo usuário!"_s);
            DBGrid1->setFocus();
            return;
        }
        // Trimmed first, so a reason made of spaces is refused like an empty one. Writing off
        // skips this block and passes an empty reason on.
        motivo = d.textValue().trimmed();
        if (motivo.isEmpty()) {
            MensagemOK(u"\rPara seu maior controle, informe o motivo do cancelamento!"_s);
            DBGrid1->setFocus();
            return;
        }
    }
    if (!ConfirmaSimNao(cancelar ? u"Você tem certeza de que deseja Cancelar esta Requisição?"_s
                                 : u"Você tem certeza de que deseja Baixar esta Requisição?"_s))
        return;
    // "No" does not abort here, unlike the question before: it limits the change to the selected
    // line. This is the last question before the database is changed.
    const bool todas = ConfirmaSimNao(cancelar ? u"Deseja Cancelar Todos os itens desta Requisição?"_s
                                               : u"Deseja Baixar Todos os itens desta Requisição?"_s);
    try {
        MudarRequisicao(m_contexto.DM().Conexao(), m, linha, todas, m_contexto.EmpresaAtual().CDEMP(),
                        m_contexto.UsuarioAtual().CDUSU(), motivo);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // Runs after a failure too, so the grid shows what the database holds now and not what was
    // attempted. The selection returns to the first row.
    Listar();
}

void Tf_reqitem::Baixar()
{
    mudar(MudancaDaRequisicao::Baixar);
}

void Tf_reqitem::Cancelar()
{
    mudar(MudancaDaRequisicao::Cancelar);
}

void Tf_reqitem::Imprimir()
{
    // The field takes digits only, so "01" names company 1 as the listing reads it.
    bool numero = false;
    const int empresa = cbemp3->text().trimmed().toInt(&numero);
    // An empty company field gives no number and is refused with the same message as another
    // company's code.
    if (!numero || empresa != m_contexto.EmpresaAtual().CDEMP()) {
        MensagemOK(u"Você poderá imprimir as requisições feitas apenas para a sua empresa!"_s);
        return;
    }
    // Either a requisition number or a user is enough; the message appears when both are blank.
    if (pedido->text().trimmed().isEmpty() && cbusu->currentText().trimmed().isEmpty()) {
        MensagemOK(u"Você terá que escolher um usuário!"_s);
        return;
    }
    const auto f = filtro();
    if (!f)
        return;
    try {
        // Unlike Listar, this passes true as the last argument, so the lines are read again
        // instead of reusing the grid's. If the read throws, the assignment does not happen and
        // the earlier listing stays in grid and list alike.
        m_linhas = ListarRequisicoes(m_contexto.DM().Conexao(), *f, true);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    mostrar();
    consulta::RelatorioEmColunas r;
    r.titulo = u"RELATÓRIO DE SAÍDA REQUISIÇÃO DE MERCADORIAS"_s;
    r.emissao = m_contexto.Relogio().now();
    r.filtros << u"Usuário: "_s + cbusu->currentText() << u"Empresa: "_s + lbemp->text()
              << u"Período: "_s + ini->text() + u" à "_s + fin->text();
    r.rotuloDaPagina = u"Página# "_s;
    r.rotuloDaPrimeiraLinha = u"Obs: "_s;
    r.colunas = {{u"REQ."_s, 16, true},          {u"CÓDIGO"_s, 16, true}, {u"DESCRIÇÃO"_s, 62},
                 {u"QTDE"_s, 16, true},          {u"FABRICANTE"_s, 24},   {u"ENDEREÇO DE ESTOQUE"_s, 30},
                 {u"DATA"_s, 18},                {u"ST"_s, 8}};
    // Emptied at each print, so it holds number, item code and requested quantity for the lines of
    // the latest report alone, in the same order.
    m_impressas.clear();
    for (const LinhaDeRequisicao &l : std::as_const(m_linhas)) {
        // Eight values in the order of the eight columns above; a column added there needs its
        // value here. The quantity is the requested one, not the one supplied.
        r.linhas << QStringList{QString::number(l.nrven), QString::number(l.cditem), l.deitem,
                                texto::quantidade(l.qtdesol, 2), l.mrcitem, l.endest,
                                l.data.date().toString(u"dd/MM/yyyy"_s), l.st};
        // One entry per row, even when the note is empty, so that position n here belongs to row n
        // of linhas.
        r.daPrimeiraLinha << l.obs;
        m_impressas << QStringList{QString::number(l.nrven), QString::number(l.cditem),
                                   texto::quantidade(l.qtdesol, 2)};
    }
    // Counts lines and not requisitions: one requisition with three items adds three.
    r.resumo << u"Itens: "_s + QString::number(m_linhas.size());
    VisualizarRelatorio(m_contexto, r);
}

} // namespace vx::stock

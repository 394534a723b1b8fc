/*
 * Lists the quotes that match a band of filters and lets the user act on the selected one, with a
 * second dialog for editing a quote's lines. A query copies the filter boxes into a filter,
 * validates it, reads the result into m_lista and fills the grid from it, row by row in the same
 * order. The actions on a quote find it through atual(), which maps the grid's current row to that
 * list. The line dialog works the same way over m_itens, but writes each accepted cell edit
 * straight to the database and then reads the lines again.
 */
#include "sales/forms/TF_ConsProposta.h"

#include "core/ui/AberturaDaJanela.h"
#include "core/ui/TeclasDaTela.h"
#include "sales/cash/ListasDasVendas.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_ORC.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/shell/TelaComDireito.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TStyles.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "registers/forms/TF_Contato.h"
#include "registers/forms/Tf_ListaContatos.h"
#include "sales/forms/ComunsDaExpedicao.h"
#include "sales/forms/TelasDaExpedicao.h"
#include "sales/orders/consultation/FiltroDaConsulta.h"
#include "stock/forms/VisualizadoresDoProduto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::sales {

using consulta::ItemDaProposta;
using consulta::PropostaListada;

namespace {

// The number in the first three characters of a "000 - name" item.
std::optional<int> codigoDoItem(const QComboBox *lista)
{
    // "012 - Ana" gives 12, while a blank entry or "< Todas >" has no number in its first three
    // characters and gives nullopt, which the filter takes as no choice.
    bool ok = false;
    const int n = lista->currentText().left(3).trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// The flags are set from scratch because a new QTableWidgetItem is editable by default. A cell
// made without `editavel` stays read-only even in a grid whose edit triggers are on.
QTableWidgetItem *celula(const QString &texto, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter, bool editavel = false)
{
    auto *c = new QTableWidgetItem(texto);
    c->setTextAlignment(int(a));
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (editavel)
        f |= Qt::ItemIsEditable;
    c->setFlags(f);
    return c;
}

// An invalid date, such as a quote without a delivery date, becomes an empty cell.
QString dataDe(const QDateTime &d, const QString &formato)
{
    return d.isValid() ? d.toString(formato) : QString();
}

// A sheet model of a query's rows, every column.
std::unique_ptr<QStandardItemModel> modeloDaConsulta(const consulta::TabelaLida &t)
{
    auto m = std::make_unique<QStandardItemModel>();
    m->setHorizontalHeaderLabels(t.colunas);
    for (const QVariantList &valores : t.linhas) {
        QList<QStandardItem *> linha;
        for (const QVariant &v : valores)
            linha << new QStandardItem(v.toString());
        // appendRow hands the items over to the model, so they live as long as the returned
        // pointer. The caller must keep it until it has finished reading.
        m->appendRow(linha);
    }
    return m;
}

} // namespace

// Keeps a reference to `contexto`, which must outlive the dialog. The companies and the first
// query are left to reiniciar() at opening; the sellers are loaded here.
TF_ConsProposta::TF_ConsProposta(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"F_ConsProposta"_s);
    setWindowTitle(u"Propostas Emitidas"_s);
    AplicarFundoDoTema(this, contexto);
    auto *raiz = new QVBoxLayout(this);
    auto *f = new QGridLayout;
    raiz->addLayout(f);
    const auto caixa = [this](const char *nome) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    };
    const auto marca = [this](const char *nome, const QString &texto, const QString &dica = {}) {
        auto *c = new QCheckBox(texto, this);
        c->setObjectName(QString::fromLatin1(nome));
        c->setToolTip(dica);
        return c;
    };
    cbemp = new QComboBox(this);
    cbemp->setObjectName(u"cbemp"_s);
    ini = CaixaDeData(this, "ini");
    fin = CaixaDeData(this, "fin");
    CheckBox1 = marca("CheckBox1", u"Pela entrega"_s, u"As datas filtram a data de entrega"_s);
    cbven = new QComboBox(this);
    cbven->setObjectName(u"cbven"_s);
    Edit2 = caixa("Edit2");
    MascararSenha(Edit2);
    Edit3 = caixa("Edit3");
    Edit1 = caixa("Edit1");
    ordcomp = caixa("ordcomp");
    cbst = new QComboBox(this);
    cbst->setObjectName(u"cbst"_s);
    // The blank first entry means no situation filter.
    cbst->addItems({QString(), u"A"_s, u"N"_s});
    BitBtn4 = new QPushButton(u"Ok"_s, this);
    BitBtn4->setObjectName(u"BitBtn4"_s);
    f->addWidget(new QLabel(u"Emp:"_s, this), 0, 0);
    f->addWidget(cbemp, 0, 1);
    f->addWidget(new QLabel(u"De"_s, this), 0, 2);
    f->addWidget(ini, 0, 3);
    f->addWidget(new QLabel(u"à"_s, this), 0, 4);
    f->addWidget(fin, 0, 5);
    f->addWidget(CheckBox1, 0, 6);
    f->addWidget(new QLabel(u"Vendedor"_s, this), 1, 0);
    f->addWidget(cbven, 1, 1);
    f->addWidget(new QLabel(u"Senha"_s, this), 1, 2);
    f->addWidget(Edit2, 1, 3);
    f->addWidget(new QLabel(u"Item:"_s, this), 1, 4);
    f->addWidget(Edit3, 1, 5, 1, 2);
    f->addWidget(new QLabel(u"Cliente"_s, this), 2, 0);
    f->addWidget(Edit1, 2, 1);
    f->addWidget(new QLabel(u"Ref./Placa/O.C.:"_s, this), 2, 2);
    f->addWidget(ordcomp, 2, 3);
    f->addWidget(cbst, 2, 4);
    f->addWidget(BitBtn4, 2, 6);

    DBGrid1 = new QTableWidget(0, 7, this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    // These seven columns are tied to the order of `textos` in mostrar() and to the column list in
    // ParaExcel(); a column added or moved here has to change in all three.
    DBGrid1->setHorizontalHeaderLabels(
        {u"Prop Nº"_s, u"Data"_s, u"Para"_s, u"Vendedor"_s, u" Pagamento"_s, u" Tipo"_s, u"Entrega"_s});
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->installEventFilter(this);
    raiz->addWidget(DBGrid1, 1);
    DBMemo1 = new QPlainTextEdit(this);
    DBMemo1->setObjectName(u"DBMemo1"_s);
    DBMemo1->setReadOnly(true);
    DBMemo1->hide();
    raiz->addWidget(DBMemo1);

    // The bottom panel in the theme's secondary colour, as the list's other screens have it.
    QFrame *painel = ui::controles::faixa(this, "Panel2", contexto.EstiloAtual().SecondaryColor);
    raiz->addWidget(painel);
    auto *barra = new QHBoxLayout(painel);
    const auto botao = [this, barra](const char *nome, const QString &texto, const QString &dica = {}) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(dica);
        // A push button inside a QDialog is auto-default unless told otherwise, and Enter in
        // another field could then click it.
        b->setAutoDefault(false);
        barra->addWidget(b);
        return b;
    };
    SpeedButton1 = botao("SpeedButton1", u"Excel"_s);
    SpeedButton3 = botao("SpeedButton3", u"Contatos"_s, u"Contatos da proposta"_s);
    btEspelho = botao("btEspelho", u"Espelho"_s, u"Imprimir Proposta"_s);
    btImprimir = botao("btImprimir", u"Imprimir"_s);
    btExcluir = botao("btExcluir", u"Excluir"_s);
    btRef = botao("btRef", u"REF (F3)"_s);
    // Stays hidden until linhaMudou() finds vehicles on the selected quote.
    btRef->hide();
    btItens = botao("btItens", u"Itens (F5)"_s);
    btExportar = botao("btExportar", u"Exportar"_s);
    btExportar->hide();
    CheckBox2 = marca("CheckBox2", QString(), u"Mostrar Itens e Materiais Primas do Orçamento Selecionado"_s);
    CheckBox3 = marca("CheckBox3", QString(), u"Exportar todos os itens"_s);
    barra->addWidget(CheckBox2);
    barra->addWidget(CheckBox3);
    barra->addStretch();
    CheckBox4 = marca("CheckBox4", QString(), u"Observação"_s);
    barra->addWidget(CheckBox4);
    barra->addWidget(new QLabel(u"Total -->"_s, this));
    lbTotal = new QLabel(u"0,00"_s, this);
    lbTotal->setObjectName(u"lbTotal"_s);
    barra->addWidget(lbTotal);
    btFechar = botao("btFechar", u"Fechar"_s);
    BitBtn4->setAutoDefault(false);

    ui::TeclasDaTela::de(this).enterAvanca({cbemp, ini, fin, cbven, Edit2, Edit3, Edit1, ordcomp, cbst});
    // Lets eventFilter() see the focus arriving, which is when the seller list is refilled.
    cbven->installEventFilter(this);

    connect(BitBtn4, &QPushButton::clicked, this, &TF_ConsProposta::Consultar);
    connect(btExportar, &QPushButton::clicked, this, &TF_ConsProposta::Exportar);
    connect(btEspelho, &QPushButton::clicked, this, &TF_ConsProposta::Espelho);
    connect(btImprimir, &QPushButton::clicked, this, &TF_ConsProposta::Imprimir);
    connect(btExcluir, &QPushButton::clicked, this, &TF_ConsProposta::Excluir);
    connect(btItens, &QPushButton::clicked, this, &TF_ConsProposta::Itens);
    connect(btRef, &QPushButton::clicked, this, &TF_ConsProposta::Referencias);
    connect(SpeedButton1, &QPushButton::clicked, this, &TF_ConsProposta::ParaExcel);
    connect(SpeedButton3, &QPushButton::clicked, this, &TF_ConsProposta::Contatos);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    // The memo's visibility hangs on this box, so ticking it from code in linhaMudou() shows the
    // memo too.
    connect(CheckBox4, &QCheckBox::toggled, DBMemo1, &QWidget::setVisible);
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, &TF_ConsProposta::linhaMudou);
    AplicaEstiloNasGrades(this);
    preencherVendedores();
}

// Runs the dialog as a picker. It blocks in exec() and returns the quote stored by Exportar(), or
// nullopt when the user closes without choosing, since reiniciar() empties m_entregue at opening.
std::optional<PropostaEntregue> TF_ConsProposta::Escolher(const QString &situacao)
{
    m_escolha = true;
    btExportar->show();
    // Set before exec() because the opening runs the first query, and reiniciar() leaves this box
    // alone. The box isn't editable, so a text other than blank, "A" or "N" leaves the selection
    // as it was.
    cbst->setCurrentText(situacao);
    exec();
    return m_entregue;
}

void TF_ConsProposta::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Show events that AberturaDaJanela does not take as an opening leave the filters and the list
    // as the user had them.
    if (!ui::AberturaDaJanela(evento))
        return;
    reiniciar();
}

// Puts both dates on today, rebuilds the companies and queries at once. Seller, client, item,
// reference and situation are not touched, so what was typed there still filters the new list.
void TF_ConsProposta::reiniciar()
{
    CheckBox4->setChecked(false);
    // Unticking a box that is already clear emits no toggled signal, so the memo is hidden
    // explicitly as well.
    DBMemo1->hide();
    const QDate hoje = m_contexto.Relogio().today();
    PorNaCaixa(ini, hoje);
    PorNaCaixa(fin, hoje);
    m_entregue.reset();
    cbemp->clear();
    cbemp->addItem(u"< Todas >"_s);
    for (const ItemDaLista &e : ListasDasVendas(m_contexto.DM().Conexao()).RazoesDasEmpresas())
        cbemp->addItem(TextoComCodigo(e));
    // With no company read, the single entry shows the session's company instead of "< Todas >".
    // It remains at index 0, so filtro() still adds no company filter.
    if (cbemp->count() == 1)
        cbemp->setItemText(0, m_contexto.Sessao().empresa);
    cbemp->setCurrentIndex(0);
    Consultar();
}

// Runs at construction and whenever the seller box gains focus, so sellers registered meanwhile
// appear. The selected text is saved first and restored last; if that seller is gone, the blank
// first entry stays selected.
void TF_ConsProposta::preencherVendedores()
{
    const QString atual = cbven->currentText();
    cbven->clear();
    cbven->addItem(u" "_s);
    for (const ItemDaLista &v : ListasDasVendas(m_contexto.DM().Conexao()).Vendedores())
        if (!v.texto.isEmpty())
            cbven->addItem(TextoComCodigo(v));
    cbven->setCurrentText(atual);
}

consulta::FiltroDasPropostas TF_ConsProposta::filtro() const
{
    // The dates go in as typed text; Consultar() has the filter validated before it reaches the
    // query.
    consulta::FiltroDasPropostas f;
    f.ini = ini->text();
    f.fin = fin->text();
    f.pelaEntrega = CheckBox1->isChecked();
    f.cliente = Edit1->text();
    f.item = Edit3->text();
    f.vendedor = codigoDoItem(cbven);
    f.senha = Edit2->text();
    // Tested by index and not by text, because entry 0 may carry a company name put there by
    // reiniciar().
    if (cbemp->currentIndex() > 0)
        f.empresa = codigoDoItem(cbemp);
    f.situacao = cbst->currentText().trimmed();
    f.placa = ordcomp->text();
    // The user's rights, not the state of menu entries: an administrator
    // holds every right without an entry of its own.
    consulta::AplicarDireitosDasPropostas(f, m_contexto.Direitos());
    return f;
}

// Queries with the boxes as they stand now. A refused filter shows its message and moves the focus
// to the field at fault, and both a refusal and a database error leave the previous list on
// screen.
void TF_ConsProposta::Consultar()
{
    const consulta::FiltroDasPropostas f = filtro();
    if (const auto recusa = consulta::ValidarFiltroDasPropostas(f)) {
        MensagemOK(recusa->mensagem);
        switch (recusa->campo) {
        case consulta::RecusaDasPropostas::Campo::Vendedor:
            cbven->setFocus();
            break;
        case consulta::RecusaDasPropostas::Campo::Inicio:
            ini->setFocus();
            break;
        case consulta::RecusaDasPropostas::Campo::Fim:
            fin->setFocus();
            break;
        }
        return;
    }
    try {
        // If the query throws, the assignment doesn't happen, so m_lista and the grid still
        // describe the same quotes.
        m_lista = consulta::ListarPropostas(m_contexto.DM().Conexao(), f);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    mostrar();
}

// Rebuilds the grid from m_lista without querying the list again. Grid row l must stay quote l,
// because atual() uses the row as an index; sorting the grid alone would make the actions hit the
// wrong quote.
void TF_ConsProposta::mostrar()
{
    // Changing the row count can move the current cell, and linhaMudou() would then query the
    // vehicles for a half-filled grid. The block holds back the grid's own signals, not its
    // model's, so the view still updates.
    DBGrid1->blockSignals(true);
    DBGrid1->setRowCount(int(m_lista.propostas.size()));
    for (int l = 0; l < m_lista.propostas.size(); ++l) {
        const PropostaListada &p = m_lista.propostas.at(l);
        const QString textos[] = {QString::number(p.cdorc), dataDe(p.data, u"dd/MM/yy"_s), p.nomcli, p.deven,
                                  p.defpg, p.detpg, dataDe(p.entrega, u"dd/MM/yyyy"_s)};
        // Green: an order with lines still to serve; blue: served; black: no order yet.
        QColor cor;
        if (p.status == u"P")
            cor = Qt::darkGreen;
        else if (p.status == u"E")
            cor = Qt::blue;
        else if (p.status == u"A")
            cor = Qt::black;
        for (int c = 0; c < 7; ++c) {
            QTableWidgetItem *i = celula(textos[c], c == 0 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
            // A status other than P, E or A leaves the colour invalid, and the cell keeps the
            // theme's text colour.
            if (cor.isValid())
                i->setForeground(cor);
            DBGrid1->setItem(l, c, i);
        }
    }
    DBGrid1->blockSignals(false);
    lbTotal->setText(m_lista.total.toString(2, true));
    if (!m_lista.propostas.isEmpty()) {
        DBGrid1->setCurrentCell(0, 0);
        DBGrid1->setFocus();
    }
    // Called directly because setCurrentCell emits nothing when the cell was already current, for
    // instance on a second query with the first row selected. An empty list also needs it, to
    // clear the previous quote's memo.
    linhaMudou();
}

// Returns null when no row is selected. The pointer goes into m_lista, so it is good until the
// list is read again or a quote is removed from it.
const PropostaListada *TF_ConsProposta::atual() const
{
    const int l = DBGrid1->currentRow();
    return l >= 0 && l < m_lista.propostas.size() ? &m_lista.propostas.at(l) : nullptr;
}

void TF_ConsProposta::linhaMudou()
{
    const PropostaListada *p = atual();
    if (!p) {
        btRef->hide();
        DBMemo1->clear();
        return;
    }
    // This is a database query on each move to another row; the button's visibility then serves
    // the F3 key as the record of its answer.
    btRef->setVisible(consulta::PropostaTemVeiculos(m_contexto.DM().Conexao(), p->cdorc, p->cdemp));
    DBMemo1->setPlainText(p->obslongorc);
    // Ticks or clears the box by the quote's own observation, overriding what the user last chose.
    // A text of spaces alone counts as empty and hides the memo.
    CheckBox4->setChecked(!p->obslongorc.trimmed().isEmpty());
}

bool TF_ConsProposta::eventFilter(QObject *objeto, QEvent *evento)
{
    // Refills the list and lets the event go on, so the box still takes the focus normally.
    if (objeto == cbven && evento->type() == QEvent::FocusIn)
        preencherVendedores();
    if (objeto == DBGrid1 && evento->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(evento)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Exportar();
            // Returning true stops the key here, so neither the grid nor the dialog's own Enter
            // handling acts on it as well.
            return true;
        case Qt::Key_F5:
            Itens();
            return true;
        case Qt::Key_F3:
            // F3 works when the selected quote has vehicles, as its button does; otherwise the key
            // is swallowed without effect.
            if (btRef->isVisible())
                Referencias();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TF_ConsProposta::Exportar()
{
    const PropostaListada *p = atual();
    if (!p)
        return;
    // The key and the "all items" choice are copied before accept(), which ends the exec() that
    // Escolher() is waiting in.
    m_entregue = PropostaEntregue{p->cdorc, p->cdemp, CheckBox3->isChecked()};
    accept();
}

void TF_ConsProposta::Espelho()
{
    const PropostaListada *p = atual();
    if (!p)
        return;
    try {
        // Just the quote's number and company are filled in; they are what identifies it to the
        // print routine.
        TT_ORC orc;
        orc.SetCDORC(int(p->cdorc));
        orc.SetCDEMP(p->cdemp);
        m_contexto.DM().ImprimirOrcamento(orc);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_ConsProposta::Imprimir()
{
    const QString periodo = u"PERIODO DE "_s + ini->text() + u" A "_s + fin->text();
    // Prints the rows and total already held in m_lista, without another query.
    m_contexto.Dialogos().Visualizar(consulta::RelatorioDasPropostas(m_lista, periodo, m_contexto.Relogio().now())->build(),
                                     u"Propostas Emitidas"_s);
}

// Deletes the quote in the database first and touches the list after that succeeds, so a failure
// leaves the screen as it was. The grid is then refilled from memory and the selection returns to
// the first row.
void TF_ConsProposta::Excluir()
{
    const PropostaListada *p = atual();
    if (!p || MensagemSimNao(u"Deseja excluir esta proposta?"_s) != 1)
        return;
    try {
        consulta::ExcluirProposta(m_contexto.DM().Conexao(), p->cdorc, p->cdemp);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    const int l = DBGrid1->currentRow();
    // Must come before removeAt, since `p` points into the list that is about to shrink. With a
    // total of 500,00 and a quote of 120,00, the label then shows 380,00.
    m_lista.total -= p->total;
    m_lista.propostas.removeAt(l);
    mostrar();
}

void TF_ConsProposta::Itens()
{
    const PropostaListada *p = atual();
    if (!p)
        return;
    TF_itsProp d(m_contexto, p->cdorc, p->cdemp, this);
    d.exec();
}

void TF_ConsProposta::Referencias()
{
    const PropostaListada *p = atual();
    if (!p)
        return;
    TF_VeiculosOS d(m_contexto, {p->cdorc, p->cdemp}, u"O"_s,
                    u"Referências da Proposta / Ordem de Serviço No. %1"_s.arg(p->cdorc), this);
    d.exec();
}

// Exports one of two things: with CheckBox2 ticked, the selected quote's lines with the columns
// their query returned; otherwise the quote list as the grid shows it.
void TF_ConsProposta::ParaExcel()
{
    const PropostaListada *p = atual();
    if (CheckBox2->isChecked()) {
        if (!p)
            return;
        try {
            // Held in a local so that the model lives until ExportarDados returns.
            const std::unique_ptr<QStandardItemModel> m =
                modeloDaConsulta(consulta::LinhasDaProposta(m_contexto.DM().Conexao(), p->cdorc, p->cdemp));
            QList<int> colunas;
            for (int c = 0; c < m->columnCount(); ++c)
                colunas << c;
            m_contexto.Dialogos().ExportarDados(*m, colunas);
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
        return;
    }
    m_contexto.Dialogos().ExportarDados(*DBGrid1->model(), {0, 1, 2, 3, 4, 5, 6});
}

void TF_ConsProposta::Contatos()
{
    const PropostaListada *p = atual();
    if (!p)
        return;
    try {
        Session &s = m_contexto.DM().Conexao();
        // One contact is enough to open the list; a quote with none goes straight to a new contact
        // filled from its client data.
        if (!consulta::ContatosDaProposta(s, p->cdorc, p->cdemp).linhas.isEmpty()) {
            // The contact list of the quote, with its count: Enter reschedules one, F2 adds another.
            // It is the telemarketing list, so its right opens it, as the new contact's opens that.
            auto lista = shell::CriarTela<registers::Tf_ListaContatos>(m_contexto, u"Tf_ListaContatos", m_contexto, this);
            lista->ContatosDaProposta(int(p->cdorc), p->cdemp);
            ExecutarComoModal(lista.get());
            return;
        }
        auto novo = shell::CriarTela<registers::TF_Contato>(m_contexto, u"TF_Contato", m_contexto, this);
        // Filled before it is shown, and shown modal: the quote's list
        // behind it waits until the contact is saved, which closes it.
        novo->Tag = 1;
        novo->nrorc = QString::number(p->cdorc);
        novo->emporc = QString::number(p->cdemp);
        novo->DBEdit1->setText(p->fonecli);
        // The e-mail is left out when the quote's client is the one configured as CODCONS; phone
        // and city are filled in either way.
        if (p->cdcli != m_contexto.ConfigAtual().CODCONS())
            novo->DBEdit4->setText(p->emailcli.trimmed());
        novo->cbcidade->setCurrentText(p->cidcli.trimmed());
        novo->exec();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Opens on the quote given by number and company and loads its lines before it is shown.
TF_itsProp::TF_itsProp(shell::IContextoDoMenu &contexto, qint64 cdorc, int cdemp, QWidget *dono)
    : QDialog(dono), m_contexto(contexto), m_cdorc(cdorc), m_cdemp(cdemp)
{
    setObjectName(u"F_itsProp"_s);
    setWindowTitle(u"Proposta nº %1"_s.arg(cdorc));
    AplicarFundoDoTema(this, contexto);
    auto *raiz = new QVBoxLayout(this);
    DBGrid1 = new QTableWidget(0, 10, this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setHorizontalHeaderLabels({u"Código"_s, u"Qtde"_s, u"Atendida"_s, u"Und"_s, u"Descrição"_s,
                                        u"Fabricante"_s, u"Peso KG"_s, u"Preço"_s, u"Total"_s, u"Emp"_s});
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // These triggers apply to the whole grid; the flags given to the cells in ler() decide which
    // columns really open for editing.
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->installEventFilter(this);
    raiz->addWidget(DBGrid1, 1);
    auto *barra = new QHBoxLayout;
    raiz->addLayout(barra);
    lbqtd = new QLabel(this);
    lbqtd->setObjectName(u"lbqtd"_s);
    barra->addWidget(lbqtd);
    barra->addStretch();
    btFormula = new QPushButton(u"F6 - Fórmula"_s, this);
    btFormula->setObjectName(u"btFormula"_s);
    btFormula->setAutoDefault(false);
    btFormula->hide();
    barra->addWidget(btFormula);
    auto *fechar = new QPushButton(u"&Fechar"_s, this);
    fechar->setAutoDefault(false);
    barra->addWidget(fechar);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btFormula, &QPushButton::clicked, this, &TF_itsProp::Formula);
    connect(DBGrid1, &QTableWidget::cellChanged, this, &TF_itsProp::celulaAlterada);
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, &TF_itsProp::linhaMudou);
    // Comes last because it fills the grid, the count label and the formula button created above.
    ler();
}

// Reads the lines again and redraws them, keeping the user's row. After a failed read the grid is
// emptied, so no stale line can be edited or deleted.
void TF_itsProp::ler()
{
    try {
        m_itens = consulta::ItensDaProposta(m_contexto.DM().Conexao(), m_cdorc, m_cdemp);
    } catch (const Error &e) {
        MensagemDoErro(e);
        m_itens.clear();
    }
    // Each setText, colour or font change below emits cellChanged. Without this flag
    // celulaAlterada() would take the redraw for typing, write the value back and call ler()
    // again.
    m_preenchendo = true;
    // Taken before setRowCount, which can move the current row when lines disappear.
    const int linhaAtual = DBGrid1->currentRow();
    DBGrid1->setRowCount(int(m_itens.size()));
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter, esquerda = Qt::AlignLeft | Qt::AlignVCenter;
    for (int l = 0; l < m_itens.size(); ++l) {
        const ItemDaProposta &i = m_itens.at(l);
        // The columns marked editable (1, 3, 4, 5, 6 and 7) are the ones celulaAlterada() maps to
        // a field. One marked here and missing there would accept typing and not save it.
        const struct
        {
            QString texto;
            Qt::Alignment alinhamento;
            bool editavel;
        } colunas[] = {{QString::number(i.cditem), direita, false},  {i.qtde.toString(0, true), direita, true},
                       {i.qtdeAte.toString(2, true), direita, false}, {i.und, esquerda, true},
                       {i.deitem, esquerda, true},                    {i.marca, esquerda, true},
                       {i.pesobr.toString(2, true), direita, true},   {i.preco.toString(2, true), direita, true},
                       {i.total().toString(2, true), direita, false}, {QString::number(i.cdemp), direita, false}};
        const QColor cor = i.cor() == ItemDaProposta::Cor::Verde ? QColor(Qt::darkGreen)
                           : i.cor() == ItemDaProposta::Cor::Azul ? QColor(Qt::blue)
                                                                  : QColor(Qt::black);
        for (int c = 0; c < 10; ++c) {
            // A cell edited in place keeps its item: it may be the one whose change is being handled.
            QTableWidgetItem *x = DBGrid1->item(l, c);
            if (!x) {
                x = celula(colunas[c].texto, colunas[c].alinhamento, colunas[c].editavel);
                DBGrid1->setItem(l, c, x);
            } else {
                x->setText(colunas[c].texto);
            }
            x->setForeground(cor);
            QFont fonte = x->font();
            // Bold marks a produced item, the same condition that offers its formula.
            fonte.setBold(i.produzido);
            x->setFont(fonte);
        }
    }
    m_preenchendo = false;
    lbqtd->setText(QString::number(m_itens.size()) + u" Itens"_s);
    // After the last of five lines is deleted, row 4 is clamped to 3; on the first load, -1
    // becomes 0. The empty case is kept out because clamp needs an upper bound that isn't below
    // the lower one.
    if (!m_itens.isEmpty())
        DBGrid1->setCurrentCell(std::clamp(linhaAtual, 0, int(m_itens.size()) - 1), 0);
    linhaMudou();
}

void TF_itsProp::linhaMudou()
{
    const int l = DBGrid1->currentRow();
    btFormula->setVisible(l >= 0 && l < m_itens.size() && m_itens.at(l).produzido);
}

// Saves one edited cell. The column picks the field, the line's `seq` identifies the record, and
// the text goes as typed, leaving its conversion and refusal to AlterarItemDaProposta.
void TF_itsProp::celulaAlterada(int linha, int coluna)
{
    // Ignores the changes made by ler() itself and any row outside m_itens.
    if (m_preenchendo || linha < 0 || linha >= m_itens.size())
        return;
    using Campo = consulta::CampoDoItemDaProposta;
    std::optional<Campo> campo;
    switch (coluna) {
    case 1: campo = Campo::Qtde; break;
    case 3: campo = Campo::Und; break;
    case 4: campo = Campo::Descricao; break;
    case 5: campo = Campo::Fabricante; break;
    case 6: campo = Campo::Peso; break;
    case 7: campo = Campo::Preco; break;
    default: return;
    }
    try {
        consulta::AlterarItemDaProposta(m_contexto.DM().Conexao(), m_itens.at(linha).seq, *campo,
                                        DBGrid1->item(linha, coluna)->text());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // The row as stored: the new value, or the old one after a refusal.
    ler();
}

void TF_itsProp::ExcluirItem()
{
    const int l = DBGrid1->currentRow();
    // The range test comes first, so with no line selected the question isn't asked.
    if (l < 0 || l >= m_itens.size() || MensagemSimNao(u"Deseja excluir este item?"_s) != 1)
        return;
    try {
        consulta::ExcluirItemDaProposta(m_contexto.DM().Conexao(), m_itens.at(l).seq);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // Runs after a failure too, so the grid shows what the database holds.
    ler();
}

void TF_itsProp::Formula()
{
    const int l = DBGrid1->currentRow();
    // Checked again here because F6 reaches this method even while the button is hidden.
    if (l < 0 || l >= m_itens.size() || !m_itens.at(l).produzido)
        return;
    stock::TF_FormulaDoItem d(this);
    d.Abrir(m_contexto.DM().Conexao(), stock::ConsultaDaFormula::Proposta, int(m_cdorc), m_cdemp, m_itens.at(l).deitem,
            m_itens.at(l).empitem);
    d.exec();
}

// Watches the grid itself. While a cell is being edited the keys go to its editor, so Delete there
// removes a character and not the whole line.
bool TF_itsProp::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == DBGrid1 && evento->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(evento)->key()) {
        case Qt::Key_F6:
            Formula();
            return true;
        case Qt::Key_Delete:
            ExcluirItem();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace vx::sales

/*
 * Searches telemarketing contacts by the filter boxes on top and shows them in a grid, with the
 * current row's notes in a memo below. Filter values go from the boxes through filtro() into
 * ListaDeContatos, whose rows land in m_linhas; mostrar() then draws them. Grid row i stands for
 * m_linhas[i], and rescheduling, the memo and the report read that list rather than the cells, so
 * the two must change together. A search runs on the first opening, on Consultar, after a
 * reschedule, and when ContatosDaProposta() asks for the contacts of one quote.
 */
#include "registers/forms/Tf_ListaContatos.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_CONTATO.h"
#include "core/entities/TT_USERS.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/TelaComDireito.h"
#include "core/shell/forms/LogoDaTela.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/ListaAoAbrir.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "registers/forms/Controles.h"
#include "registers/forms/TF_Contato.h"
#include "registers/forms/TF_ListasDeClientes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::registers {

Tf_ListaContatos::Tf_ListaContatos(shell::IContextoDoMenu &contexto, QWidget *dono) : QWidget(dono), m_contexto(contexto)
{
    setObjectName(u"f_ListaContatos"_s);
    setWindowTitle(u"Lista de Contatos"_s);
    auto *teclas = new TeclasDoCadastro(this);
    auto *raiz = new QVBoxLayout(this);
    auto *filtros = new QGridLayout;
    raiz->addLayout(filtros);
    // Each control takes two grid columns, one for its label and one for itself, so a row holds
    // four pairs. The fifth control, cbven, finds coluna back at 0 and linha at 1. The order of
    // the calls below is therefore the order on screen.
    int coluna = 0, linha = 0;
    const auto adicionar = [&](const QString &rotulo, QWidget *w) {
        filtros->addWidget(new QLabel(rotulo, this), linha, coluna);
        filtros->addWidget(w, linha, coluna + 1);
        teclas->Avancar(w);
        coluna += 2;
        if (coluna >= 8) {
            coluna = 0;
            ++linha;
        }
    };
    const auto caixa = [&](const char *nome, const QString &rotulo) {
        QLineEdit *e = CaixaDoCadastro(this, nome, 0);
        adicionar(rotulo, e);
        return e;
    };
    // A caller may hand in its own combo box, as cbven and ComboBox1 do with one that is refilled
    // on opening; otherwise a plain one is made. Lists start out editable, so typed text can serve
    // as a filter value.
    const auto lista = [&](const char *nome, const QString &rotulo, const QStringList &itens,
                           QComboBox *c = nullptr) {
        if (!c)
            c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nome));
        c->setEditable(true);
        c->addItems(itens);
        adicionar(rotulo, c);
        return c;
    };
    ini = caixa("ini", u"Período"_s);
    fin = caixa("fin", u"a"_s);
    for (QLineEdit *e : {ini, fin})
        e->setInputMask(u"99/99/9999;_"_s);
    // filtro() looks at the first letter of this choice, so a renamed or added item must keep "R"
    // for the return date alone.
    tipoData = lista("tipoData", u"Data"_s, {u"Retorno"_s, u"Ligação"_s});
    tipoData->setEditable(false);
    st = lista("st", u"ST"_s, {QString(), u"R"_s, u"A"_s});
    st->setEditable(false);
    // The consultants and the reasons are those of the period typed when
    // the list drops down, not of the last query; what is chosen stays.
    auto *consultores = new ui::ListaAoAbrir(this);
    consultores->antes = [this] { cbvenDropDown(); };
    cbven = lista("cbven", u"Consultor"_s, {}, consultores);
    cbcidade = caixa("cbcidade", u"Cidade"_s);
    cbemp = caixa("cbemp", u"Empresa"_s);
    auto *motivos = new ui::ListaAoAbrir(this);
    // Despite its name, cbcidadeDropDown() refills ComboBox1, the reasons; cbcidade is a plain
    // text box.
    motivos->antes = [this] { cbcidadeDropDown(); };
    ComboBox1 = lista("ComboBox1", u"Motivo"_s, {}, motivos);
    Edit1 = caixa("Edit1", u"Fone"_s);
    Edit2 = caixa("Edit2", u"Celular"_s);
    Edit3 = caixa("Edit3", u"Loja"_s);
    Edit4 = caixa("Edit4", u"Contato"_s);
    cbmidia = lista("cbmidia", u"Mídia:"_s, MidiasDoContato());
    cbstatus = lista("cbstatus", u"Status:"_s, StatusDoContato());
    cbgrupo = lista("cbgrupo", u"Segmento:"_s, SegmentosDoContato());
    auto *barra = new QHBoxLayout;
    raiz->addLayout(barra);
    lb_cli = new QLabel(this);
    lb_cli->setObjectName(u"lb_cli"_s);
    lbcont = new QLabel(this);
    lbcont->setObjectName(u"lbcont"_s);
    barra->addWidget(lb_cli, 1);
    barra->addWidget(new QLabel(u"Remarcar < Enter >    Cadastrar < F2 >    Pedido < F3 >"_s, this));
    barra->addWidget(lbcont);
    BitBtn1 = BotaoDaBarra(this, barra, "BitBtn1", u"Consultar"_s);
    BitBtn3 = BotaoDaBarra(this, barra, "BitBtn3", u"&Imprimir"_s);
    BitBtn2 = BotaoDaBarra(this, barra, "BitBtn2", u"&Fechar"_s);
    DBGrid1 = GradeDoCadastro(this, "DBGrid1", {u"Contato"_s, u"DDD"_s, u"Fone"_s, u"Loja"_s, u"Cidade"_s, u"Retorno"_s,
                                        u"Hora"_s, u"Operador"_s, u"ST"_s});
    DBGrid1->installEventFilter(this);
    // Each column's share of the spare width follows the size of its field
    // in the contacts' table; the return day, a date, has none.
    const orm::TableDef &contatos = TT_CONTATO::definition();
    // Kept in the same order as the grid's titles above and the values in mostrar(); a column
    // added to one needs its place in all three.
    const char16_t *campos[] = {u"DECONT",    u"DDDCONT", u"FONECONT", u"LOJA", u"CIDADE",
                                u"DTRETORNO", u"HRAGEND", u"OPERADOR", u"ST"};
    for (int c = 0; c < DBGrid1->columnCount() && c < int(std::size(campos)); ++c) {
        const int i = contatos.indexOf(QString::fromUtf16(campos[c]));
        DBGrid1->horizontalHeaderItem(c)->setData(FieldSizeRole, i >= 0 ? int(contatos.columns[i].sql.length) : 0);
    }
    DBGrid1->horizontalHeader()->setStretchLastSection(false);
    raiz->addWidget(DBGrid1, 1);
    DBMemo1 = new QPlainTextEdit(this);
    DBMemo1->setObjectName(u"DBMemo1"_s);
    DBMemo1->setReadOnly(true);
    DBMemo1->setMaximumHeight(70);
    raiz->addWidget(DBMemo1);
    connect(BitBtn1, &QPushButton::clicked, this, &Tf_ListaContatos::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &Tf_ListaContatos::BitBtn3Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QWidget::close);
    for (QLineEdit *e : {Edit1, Edit2, Edit3, Edit4})
        connect(e, &QLineEdit::editingFinished, this, &Tf_ListaContatos::Edit1Exit);
    // currentCellChanged passes a row of -1 when no cell is current; that, or a row beyond
    // m_linhas, empties the memo instead of reading outside the list.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int linha) {
        DBMemo1->setPlainText(linha >= 0 && linha < m_linhas.size() ? m_linhas[linha].obscont : QString());
    });
    AplicaEstiloNasGrades(this);
}

Tf_ListaContatos::~Tf_ListaContatos()
{
    DesligarDoFormulario(this);
}

// m_primeiraVez lets the default period and the first search happen once. Later openings keep the
// dates and rows the user left, and ContatosDaProposta() clears the flag beforehand so that
// today's date does not replace its empty period.
void Tf_ListaContatos::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    if (!ui::AberturaDaJanela(evento) || !m_primeiraVez)
        return;
    m_primeiraVez = false;
    const QString hoje = m_contexto.Relogio().today().toString(u"dd/MM/yyyy"_s);
    ini->setText(hoje);
    fin->setText(hoje);
    BitBtn1Click();
    RepartirColunasPeloTamanho(DBGrid1, u"A"_s);
}

// Gathers the state of the screen for a search or a report. A date box that yields no value
// becomes a null QDate. Callers run it inside a try block, so an Error about a date reaches the
// user as a message.
FiltroDosContatos Tf_ListaContatos::filtro() const
{
    FiltroDosContatos f;
    f.inicio = DataDaCaixa(ini, u"Data inicial inválida: "_s).value_or(QDate());
    f.fim = DataDaCaixa(fin, u"Data final inválida: "_s).value_or(QDate());
    f.fimPeloRetorno = tipoData->currentText().startsWith(u"R");
    f.st = st->currentText();
    f.consultor = cbven->currentText();
    f.cidade = cbcidade->text();
    f.empresa = cbemp->text();
    f.fone = Edit1->text();
    f.celular = Edit2->text();
    f.loja = Edit3->text();
    f.nome = Edit4->text();
    f.midia = cbmidia->currentText();
    f.status = cbstatus->currentText();
    f.grupo = cbgrupo->currentText();
    f.motivo = ComboBox1->currentText();
    // Both stay 0 until ContatosDaProposta() sets them.
    f.nrorc = m_nrorc;
    f.emporc = m_emporc;
    return f;
}

void Tf_ListaContatos::ContatosDaProposta(int nrorc, int emporc)
{
    m_nrorc = nrorc;
    m_emporc = emporc;
    m_primeiraVez = false;
    ini->clear();
    fin->clear();
    BitBtn1Click();
}

// m_linhas is assigned after Consultar() returns, so an Error in the dates or in the query leaves
// the previous rows and the grid as they were.
void Tf_ListaContatos::BitBtn1Click()
{
    try {
        const FiltroDosContatos f = filtro();
        ListaDeContatos lista(m_contexto.DM().Conexao(), VisaoDoUsuario(m_contexto));
        m_linhas = lista.Consultar(f, m_contexto.Relogio().today());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    mostrar();
}

// The query comes before clear(), so an Error leaves the old items in place. The current text is
// read first, because clear() would wipe it, and is put back even when the new items no longer
// contain it. setEditText() needs an editable combo box, which both callers pass.
void Tf_ListaContatos::RecarregarLista(QComboBox *c, const std::function<QStringList(ListaDeContatos &, QDate, QDate)> &ler)
{
    try {
        const QDate inicio = DataDaCaixa(ini, u"Data inicial inválida: "_s).value_or(QDate());
        const QDate fim = DataDaCaixa(fin, u"Data final inválida: "_s).value_or(QDate());
        ListaDeContatos lista(m_contexto.DM().Conexao(), VisaoDoUsuario(m_contexto));
        const QStringList itens = ler(lista, inicio, fim);
        const QString atual = c->currentText();
        const QSignalBlocker bloqueio(c);
        c->clear();
        c->addItems(itens);
        c->setEditText(atual);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tf_ListaContatos::cbvenDropDown()
{
    RecarregarLista(cbven, [](ListaDeContatos &l, QDate i, QDate f) { return l.Consultores(i, f); });
}

void Tf_ListaContatos::cbcidadeDropDown()
{
    RecarregarLista(ComboBox1, [](ListaDeContatos &l, QDate i, QDate f) { return l.Motivos(i, f); });
}

// Redraws the whole grid from m_linhas. setItem() hands each item over to the table, which deletes
// the one it replaces.
void Tf_ListaContatos::mostrar()
{
    DBGrid1->setRowCount(int(m_linhas.size()));
    for (int i = 0; i < int(m_linhas.size()); ++i) {
        const LinhaDoContato &c = m_linhas[i];
        const QStringList v{c.decont, c.dddcont, c.fonecont, c.loja, c.cidade, c.dtRetorno.toString(u"dd/MM/yyyy"_s),
                            c.hrAgend, c.operador, c.st};
        const QColor cor = c.Cor();
        for (int k = 0; k < v.size(); ++k) {
            auto *item = new QTableWidgetItem(v[k]);
            if (cor.isValid())
                item->setForeground(cor);
            DBGrid1->setItem(i, k, item);
        }
    }
    lbcont->setText(QString::number(m_linhas.size()));
    if (!m_linhas.isEmpty())
        DBGrid1->selectRow(0);
}

// Shared by Edit1 to Edit4, though just the two phones count: Edit2 is used when Edit1 is empty or
// holds nothing but spaces. With Edit1 blank and Edit2 "5551234", the name is looked up for
// 5551234.
void Tf_ListaContatos::Edit1Exit()
{
    const QString fone = Edit1->text().trimmed().isEmpty() ? Edit2->text() : Edit1->text();
    try {
        lb_cli->setText(ListaDeContatos(m_contexto.DM().Conexao(), VisaoDoUsuario(m_contexto)).NomeDoTelefone(fone));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

bool Tf_ListaContatos::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == DBGrid1 && evento->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(evento)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            Remarcar();
            return true;
        }
        if (k == Qt::Key_F2) {
            NovoContato();
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// Opens the contact dialog filled from the current row and waits for it to close. c refers into
// m_linhas, which the search at the end replaces, so whatever is needed from the row has to be
// copied before that.
void Tf_ListaContatos::Remarcar()
{
    const int i = DBGrid1->currentRow();
    if (i < 0 || i >= m_linhas.size())
        return;
    const LinhaDoContato &c = m_linhas[i];
    std::unique_ptr<TF_Contato> d;
    try {
        d = shell::CriarTela<TF_Contato>(m_contexto, u"TF_Contato", m_contexto, this);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    d->Tag = 1;
    d->remarcar = c.cdcont;
    // A contact read from a file of addresses may hold more than a box lets
    // be typed: what it holds is carried over whole, never cut.
    const auto preencher = [](QLineEdit *caixa, const QString &texto) {
        // setText() cuts the text at maxLength: a box limited to 10 that receives 14 characters is
        // first raised to 14.
        if (caixa->maxLength() < texto.size())
            caixa->setMaxLength(int(texto.size()));
        caixa->setText(texto);
    };
    preencher(d->DBEdit1, c.fonecont);
    // "CAMPINAS " and "SP" give "CAMPINAS-SP"; two blank fields leave a lone "-".
    d->cbcidade->setEditText(c.cidade.trimmed() + u"-"_s + c.uf.trimmed());
    preencher(d->DBEdit4, c.emailcont);
    preencher(d->DBEdit2, c.decont);
    d->nrorc = QString::number(c.nrorc);
    d->emporc = QString::number(c.emporc);
    preencher(d->DBEdit6, c.loja);
    d->Memo1->setPlainText(c.obscont);
    d->OperadorDoContato(c.operador);
    d->exec();
    // The search is repeated whichever way the dialog was closed, and mostrar() then selects the
    // first row.
    BitBtn1Click();
}

// Unlike Remarcar(), this returns while the dialog is still open. release() gives up the
// unique_ptr's ownership, and WA_DeleteOnClose makes Qt delete the dialog when it closes; without
// that attribute it would stay in memory after closing.
void Tf_ListaContatos::NovoContato()
{
    TF_Contato *d = nullptr;
    try {
        d = shell::CriarTela<TF_Contato>(m_contexto, u"TF_Contato", m_contexto, this).release();
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->show();
}

void Tf_ListaContatos::BitBtn3Click()
{
    try {
        const FiltroDosContatos f = filtro();
        QLabel logo;
        shell::carregaicone(&logo, m_contexto);
        const QImage imagem = logo.pixmap().isNull() ? QImage() : logo.pixmap().toImage();
        QWidget *previa = m_contexto.Dialogos().Visualizar(
            ListaDeContatos::Relatorio(m_linhas, f.inicio, f.fim, imagem)->build(), u"RELATÓRIO DO TELEMARKETING"_s);
        // A list in a window of its own gives the screen to the report while
        // it shows and comes back when the report is closed; a list in a page
        // of the main window leaves the main window as it is.
        if (previa && isWindow()) {
            showMinimized();
            // Passing this as the context drops the connection if the list is destroyed before the
            // preview, so showNormal() is not called on a dead widget.
            connect(previa, &QObject::destroyed, this, [this] { showNormal(); });
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

} // namespace vx::registers

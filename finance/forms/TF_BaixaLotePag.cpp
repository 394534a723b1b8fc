/*
 * Lists open payables, lets the user mark some and settles the marked ones together. The query
 * fills m_lista and then the grid in the same order, so a grid row number is also an index into
 * m_lista; marking, painting and counting all depend on that. "Baixar" checks the list against the
 * current company, copies the marked titles into the confirmation dialog and, once it is accepted,
 * empties list and grid together. The dialog collects date, payment type, carrier and remark,
 * validates them, asks for a last yes and only then writes.
 */
#include "finance/forms/TF_BaixaLotePag.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/forms/ConsultaDeConta.h"
#include "finance/receivables/ListasDaFinanca.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

// Takes its own copy of the marked titles, so the count and total shown here are those of the
// titles that will be written, whatever happens to the caller's list. All boxes are filled in the
// constructor, which makes the dialog ready for use even when a replaced `confirmar` never shows
// it.
TF_FinalBxLotePag::TF_FinalBxLotePag(shell::IContextoDoMenu &contexto, QList<TituloDoLote> marcadosDaLista,
                                     QWidget *parent)
    : QDialog(parent), m_contexto(contexto), m_marcados(std::move(marcadosDaLista))
{
    setObjectName(u"TF_FinalBxLotePag"_s);
    setWindowTitle(u"Confirma Baixa em Lote"_s);
    baixa = CaixaDeData(this, "baixa");
    Edit1 = Caixa(this, "Edit1", 40);
    MaiusculasAoDigitar(Edit1);
    tipo = Combo(this, "tipo");
    cbpor = Combo(this, "cbpor");
    qtde = Rotulo(this, "qtde");
    total = Rotulo(this, "total");
    BitBtn1 = Botao(this, "BitBtn1", u"Confirma"_s);
    BitBtn2 = Botao(this, "BitBtn2", u"Cancela"_s);
    auto *g = new QGridLayout;
    g->addWidget(new QLabel(u"Data Baixa"_s, this), 0, 0);
    g->addWidget(baixa, 0, 1);
    g->addWidget(new QLabel(u"Pagamento"_s, this), 1, 0);
    g->addWidget(tipo, 1, 1);
    g->addWidget(new QLabel(u"Portador"_s, this), 2, 0);
    g->addWidget(cbpor, 2, 1);
    g->addWidget(new QLabel(u"Observações"_s, this), 3, 0);
    g->addWidget(Edit1, 3, 1);
    g->addWidget(new QLabel(u"Qtde Docs."_s, this), 4, 0);
    g->addWidget(qtde, 4, 1);
    g->addWidget(new QLabel(u"Total"_s, this), 5, 0);
    g->addWidget(total, 5, 1);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(BarraDeBotoes({}, {BitBtn1, BitBtn2}));

    PrepararDataDaBaixa(baixa, m_contexto);
    const ListasDaFinanca listas(m_contexto.DM().Conexao());
    EncherCombo(tipo, listas.TiposDePagamento(FiltroDeTipos::Todos, OrdemDaLista::PorCodigo), false);
    // The carrier's code is kept as trimmed text in the item's data, because BitBtn1Click reads it
    // back as a string; the user sees only the name.
    for (const ItemDaLista &b : listas.Bancos(FiltroDeBancos::Ativos, OrdemDaLista::PorNome))
        cbpor->addItem(b.texto, b.codigo.toString().trimmed());
    // The total adds the open amount of each title: two titles with 100,00 and 50,00 still open
    // show 150,00.
    Currency soma;
    for (const TituloDoLote &t : m_marcados)
        soma += t.aberto();
    qtde->setText(u" "_s + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(m_marcados.size()));
    total->setText(u" "_s + DinheiroExibido(soma));
    connect(BitBtn1, &QPushButton::clicked, this, &TF_FinalBxLotePag::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    EnterPassaAoProximo(this);
}

// Works in four steps: read the date, validate the whole batch, ask for a yes, write. A failure or
// a "no" at any step returns without closing the dialog, so what was typed stays there for another
// try.
void TF_FinalBxLotePag::BitBtn1Click()
{
    // Everything the batch needs is checked before the user is asked to go on.
    BaixaEmLoteAPagar p;
    p.marcados = m_marcados;
    try {
        // LerData may give no date without throwing, so that case is turned into an error here and
        // both kinds end in the same catch, with the focus back on the date.
        const std::optional<QDate> d = LerData(baixa->text(), u"Data Baixa"_s);
        if (!d)
            throw Error(u"Data inválida"_s);
        p.dataDaBaixa = *d;
    } catch (const Error &e) {
        MensagemDoErro(e);
        baixa->setFocus();
        return;
    }
    p.cdtpg = tipo->currentData().toInt();
    p.codpor = cbpor->currentData().toString();
    p.obs = Edit1->text().trimmed().left(40);
    try {
        ValidarBaixaEmLoteAPagar(p, m_contexto.Relogio().now().date());
    } catch (const Error &e) {
        // The error does not say which box it is about, so the box is worked out again in order: a
        // date after today, then a missing type, otherwise the carrier. With today at 10/03, a
        // date of 11/03 focuses the date even if the type is missing too.
        MensagemDoErro(e);
        (p.dataDaBaixa > m_contexto.Relogio().now().date() ? static_cast<QWidget *>(baixa)
         : p.cdtpg <= 0                                     ? static_cast<QWidget *>(tipo)
                                                            : static_cast<QWidget *>(cbpor))
            ->setFocus();
        return;
    }
    if (MensagemSimNao(u"Deseja continuar com o processo?"_s) != 1)
        return;
    // Whether the payment also goes to the cash book is asked only after the user has agreed to go
    // on, and before the write that needs the answer.
    p.lancarNoCaixa = LancarNoLivroCaixa(m_contexto);
    // With no marked title nothing is written, yet the dialog still accepts, and the caller treats
    // that like any other confirmation.
    if (!m_marcados.isEmpty()) {
        try {
            // The write gets the current company, the user code trimmed and in capitals, and the
            // administrator flag, along with one reading of the clock for the whole batch.
            GravarBaixaEmLoteAPagar(m_contexto.DM().Conexao(), p,
                                    {m_contexto.EmpresaAtual().CDEMP(),
                                     m_contexto.UsuarioAtual().CDUSU().trimmed().toUpper(),
                                     m_contexto.Sessao().administrador},
                                    m_contexto.Relogio().now());
        } catch (const Error &e) {
            MensagemDoErro(e);
            return;
        }
    }
    accept();
}

// Builds the boxes and connects them, but reads nothing from the database; the company lists and
// dates wait for aoAbrir. The filter installed on the grid is what lets eventFilter see its keys.
TF_BaixaLotePag::TF_BaixaLotePag(shell::IContextoDoMenu &contexto, QWidget *parent)
    : TelaDaFinanca(contexto, parent)
{
    setObjectName(u"TF_BaixaLotePag"_s);
    setWindowTitle(u"Baixa de Contas a Pagar (em lote)"_s);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // Closing the form must not delete it; its lifetime stays with whoever created or owns it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    ini = CaixaDeData(this, "ini");
    fin = CaixaDeData(this, "fin");
    Edit1 = Caixa(this, "Edit1");
    SpeedButton1 = Botao(this, "SpeedButton1", u"F2"_s);
    stfor = Rotulo(this, "stfor");
    cbemp = Combo(this, "cbemp");
    cbempcad = Combo(this, "cbempcad");
    BitBtn1 = Botao(this, "BitBtn1", u"Ok"_s);
    BitBtn4 = Botao(this, "BitBtn4", u"Baixar"_s);
    BitBtn3 = Botao(this, "BitBtn3", u"Fechar"_s);
    DBGrid1 = Grade(this, "DBGrid1",
                    {u"Fornecedor"_s, u"Duplicata"_s, u"Parcela"_s, u"Vencimento"_s, u"Valor "_s, u"Emp"_s});
    DBGrid1->setToolTip(u"pressine 2 clicks ou SPACE para marcar/desmarcar..."_s);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->installEventFilter(this);
    marcados = Rotulo(this, "marcados");
    auto *g = new QGridLayout;
    g->addWidget(new QLabel(u"Vencimento"_s, this), 0, 0);
    g->addWidget(ini, 0, 1);
    g->addWidget(new QLabel(u"até"_s, this), 0, 2);
    g->addWidget(fin, 0, 3);
    g->addWidget(new QLabel(u"Empresa"_s, this), 0, 4);
    g->addWidget(cbemp, 0, 5);
    g->addWidget(new QLabel(u"Fornecedor"_s, this), 1, 0);
    g->addWidget(Edit1, 1, 1);
    g->addWidget(SpeedButton1, 1, 2);
    g->addWidget(stfor, 1, 3);
    g->addWidget(new QLabel(u"Empresa Cad:"_s, this), 1, 4);
    g->addWidget(cbempcad, 1, 5);
    g->addWidget(BitBtn1, 1, 6);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(DBGrid1);
    v->addLayout(BarraDeBotoes({marcados, new QLabel(u"marcados para baixa"_s, this)}, {BitBtn4, BitBtn3}));
    connect(Edit1, &QLineEdit::editingFinished, this, &TF_BaixaLotePag::Edit1Exit);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        const QString c = PesquisarFornecedor(
            m_contexto, {u"defor"_s, u"cidfor"_s, u"estfor"_s, u"cnpj_cpffor"_s, u"insc_rgfor"_s, u"cdfor"_s},
            {u"Nome"_s, u"Cidade"_s, u"UF"_s, u"CNPJ/CPF"_s, u"I.E/RG"_s, u"Código"_s});
        if (!c.isEmpty()) {
            // Setting the text from code does not emit editingFinished, so Edit1Exit is called by
            // hand to bring the supplier's name up to date.
            Edit1->setText(c);
            Edit1Exit();
        }
    });
    connect(BitBtn1, &QPushButton::clicked, this, &TF_BaixaLotePag::BitBtn1Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TF_BaixaLotePag::BitBtn4Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { marcar(); });
    // By default the dialog runs modally and only Accepted counts as paid; BitBtn4Click keeps the
    // list on any other result.
    confirmar = [](TF_FinalBxLotePag &d) { return d.exec() == QDialog::Accepted; };
    EnterPassaAoProximo(this);
}

void TF_BaixaLotePag::aoAbrir()
{
    try {
        Session &s = m_contexto.DM().Conexao();
        EncherEmpresas(s, cbempcad, cbemp);
        // If the current company is not in the list, findText gives -1 and no item stays chosen.
        // The query then leaves the company filter unset.
        cbemp->setCurrentIndex(cbemp->findText(QString::number(m_contexto.EmpresaAtual().CDEMP())));
        const QString hoje = m_contexto.Relogio().now().date().toString(u"dd/MM/yyyy"_s);
        ini->setText(hoje);
        fin->setText(hoje);
        contar();
    } catch (const Error &erro) {
        MensagemDoErro(erro);
    }
}

// Shows the name of the supplier typed. The code is looked up together with the company in
// `cbempcad`, so the same number may give another name under another company; a code that is not
// found leaves the label blank.
void TF_BaixaLotePag::Edit1Exit()
{
    if (Edit1->text().trimmed().isEmpty()) {
        stfor->clear();
        return;
    }
    stfor->setText(ListasDaFinanca(m_contexto.DM().Conexao())
                       .NomeDoFornecedor(Edit1->text().trimmed().toInt(), cbempcad->currentText().toInt())
                       .value_or(QString()));
}

// Builds the filter from the boxes and reloads the list. A blank company or supplier box leaves
// its part of the filter unset, and `cbempcad` matters only when a supplier is typed.
void TF_BaixaLotePag::BitBtn1Click()
{
    FiltroDoLoteAPagar f;
    try {
        if (!cbemp->currentText().trimmed().isEmpty())
            f.cdemp = cbemp->currentText().trimmed().toInt();
        if (!Edit1->text().trimmed().isEmpty()) {
            f.cdfor = Edit1->text().trimmed().toInt();
            f.empcad = cbempcad->currentText().toInt();
        }
        f.ini = DataDaCaixa(ini, u"Vencimento"_s);
        f.fin = DataDaCaixa(fin, u"até"_s);
        // The list is assigned only when reading the boxes and the query both succeed; after an
        // error the former list and grid are still there and still match.
        m_lista = TitulosDoLoteAPagar(m_contexto.DM().Conexao(), f);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    DBGrid1->setRowCount(0);
    for (const TituloDoLote &t : m_lista) {
        const int r = DBGrid1->rowCount();
        DBGrid1->insertRow(r);
        DBGrid1->setItem(r, 0, Celula(t.defor));
        DBGrid1->setItem(r, 1, Celula(t.cdtit));
        DBGrid1->setItem(r, 2, Celula(t.seqtit));
        DBGrid1->setItem(r, 3, Celula(t.ventit.toString(u"dd/MM/yyyy"_s)));
        DBGrid1->setItem(r, 4, Celula(DinheiroExibido(t.aberto())));
        DBGrid1->setItem(r, 5, Celula(QString::number(t.cdemp)));
    }
    // Makes the first row current, so that marking works at once; without a current row marcar()
    // returns having done nothing.
    if (!m_lista.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
    contar();
}

void TF_BaixaLotePag::pintar(int linha)
{
    // An empty brush gives the cell back its normal colour from the table, so unmarking needs no
    // memory of what it was.
    const QBrush cor = m_lista[linha].marcado ? QBrush(Qt::blue) : QBrush();
    for (int c = 0; c < DBGrid1->columnCount(); ++c)
        if (QTableWidgetItem *i = DBGrid1->item(linha, c))
            i->setForeground(cor);
}

void TF_BaixaLotePag::contar()
{
    int n = 0;
    for (const TituloDoLote &t : m_lista)
        n += t.marcado ? 1 : 0;
    marcados->setText(QString::number(n));
}

// Flips the mark of the current row, then moves one row down, so repeated presses mark consecutive
// titles. On the last row the cursor stays. The range check covers an empty grid, where the
// current row is -1.
void TF_BaixaLotePag::marcar()
{
    const int r = DBGrid1->currentRow();
    if (m_lista.isEmpty() || r < 0 || r >= m_lista.size())
        return;
    m_lista[r].marcado = !m_lista[r].marcado;
    pintar(r);
    contar();
    if (r + 1 < m_lista.size())
        DBGrid1->setCurrentCell(r + 1, DBGrid1->currentColumn() < 0 ? 0 : DBGrid1->currentColumn());
}

bool TF_BaixaLotePag::eventFilter(QObject *o, QEvent *e)
{
    // Keys handled by the marking helper end here, by returning true; otherwise the table would
    // also act on them. The list size and supplier names come from m_lista, by row number.
    if (o == DBGrid1
        && TeclaDaListaDeMarcar(
            DBGrid1, e, int(m_lista.size()), [this](int i) { return m_lista[i].defor; }, [this] { marcar(); }))
        return true;
    return QDialog::eventFilter(o, e);
}

void TF_BaixaLotePag::BitBtn4Click()
{
    try {
        // The whole list goes to the check, marked and unmarked titles alike, and an error stops
        // here before the dialog opens.
        ValidarLoteDaEmpresa(m_contexto.DM().Conexao(), m_lista, m_contexto.EmpresaAtual().CDEMP());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    QList<TituloDoLote> escolhidos;
    for (const TituloDoLote &t : m_lista)
        if (t.marcado)
            escolhidos << t;
    TF_FinalBxLotePag dialogo(m_contexto, escolhidos, this);
    if (!confirmar(dialogo))
        return;
    // List and grid are emptied together to keep row numbers and indices in step. The settled
    // titles are gone from view, and the next "Ok" queries again.
    m_lista.clear();
    DBGrid1->setRowCount(0);
    contar();
}

// Runs while the dialog's own members still exist. The child widgets are deleted later, by the
// QWidget destructor, when this part of the object is already gone.
TF_FinalBxLotePag::~TF_FinalBxLotePag()
{
    DesligarCaixas(this);
}

} // namespace vx::finance::forms

/*
 * Loads a received document by kind and number, lets its payments be edited in a grid and replaces
 * them as a whole on "Alterar". BitBtn4Click fills m_documento and m_lista; mostrarLista draws the
 * grid from m_lista, and linhaEditada writes each edit back, so grid row n is always m_lista[n].
 * Nothing typed reaches the database before BitBtn2Click, which checks the values, asks and then
 * stores. Code that writes to cells raises m_preenchendo first, because Qt reports those writes as
 * edits too. Without a loaded document the total reads 0,00 and both the new row and "Alterar" do
 * nothing.
 */
#include "finance/forms/TF_MntLanCaixa.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TStyles.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/receivables/ListasDaFinanca.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

namespace {
// The values are the grid's column numbers, so they must keep the order of the titles given to
// DBGrid1 in the constructor.
enum Coluna { Pagamento, Valor, Parc, NrCaixa, Data };
} // namespace

TF_MntLanCaixa::TF_MntLanCaixa(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"F_MntLanCaixa"_s);
    setWindowTitle(u"Manutenção Lançamentos de Caixa Loja"_s);
    cbtipo = Combo(this, "cbtipo");
    // BitBtn4Click casts the index of the chosen entry to TipoDoDocumentoDoCaixa, so these entries
    // must stand in the order of that enum.
    cbtipo->addItems({u"Pedido"_s, u"Comanda"_s, u"Locação"_s});
    nrped = Caixa(this, "nrped", 12);
    BitBtn4 = Botao(this, "BitBtn4", u"Ok"_s);
    tipo = Rotulo(this, "tipo");
    forma = Rotulo(this, "forma");
    cli = Rotulo(this, "cli");
    emp = Rotulo(this, "emp");
    DBEdit1 = Caixa(this, "DBEdit1");
    DBEdit1->setReadOnly(true);
    DBGrid1 = Grade(this, "DBGrid1", {u"Pagamento"_s, u"Valor "_s, u"Parc"_s, u"NrCaixa"_s, u"Data"_s});
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->installEventFilter(this);
    lbCaixa = Rotulo(this, "lbCaixa");
    lbData = Rotulo(this, "lbData");
    lbTotal = Rotulo(this, "lbTotal");
    lbTotal->setText(u"0,00"_s);
    pnRodape = ui::controles::faixa(this, "pnRodape", m_contexto.EstiloAtual().SecondaryColor);
    BitBtn2 = Botao(pnRodape, "BitBtn2", u"Alterar"_s);
    BitBtn3 = Botao(pnRodape, "BitBtn3", u"Fechar"_s);

    auto *topo = new QHBoxLayout;
    topo->addWidget(cbtipo);
    topo->addWidget(new QLabel(u"Pedido Nº"_s, this));
    topo->addWidget(nrped);
    topo->addWidget(BitBtn4);
    topo->addStretch();
    auto *atuais = new QGroupBox(u"Dados Atuais"_s, this);
    auto *fa = new QFormLayout(atuais);
    fa->addRow(u"Empresa"_s, emp);
    fa->addRow(u"Cliente"_s, cli);
    fa->addRow(u"Tipo"_s, tipo);
    fa->addRow(u"Forma"_s, forma);
    fa->addRow(u"Valor"_s, DBEdit1);
    auto *modificar = new QGroupBox(u"Modificar para"_s, this);
    auto *lm = new QVBoxLayout(modificar);
    lm->addWidget(DBGrid1);
    auto *caixa = new QHBoxLayout;
    caixa->addWidget(lbCaixa);
    caixa->addWidget(lbData);
    caixa->addStretch();
    caixa->addWidget(new QLabel(u"Falta receber: R$"_s, this));
    caixa->addWidget(lbTotal);
    lm->addLayout(caixa);
    auto *botoes = new QHBoxLayout(pnRodape);
    botoes->addStretch();
    botoes->addWidget(BitBtn2);
    botoes->addWidget(BitBtn3);
    auto *l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addWidget(atuais);
    l->addWidget(modificar);
    l->addWidget(pnRodape);
    AplicaEstiloNasGrades(this);
    ui::controles::pintarFundo(this, m_contexto.EstiloAtual().BackgroundColor);

    // A changed number or kind drops the loaded document at once, so "Alterar" can't write to one
    // document while the boxes name another. textEdited fires for typing only, not for a setText
    // from code.
    connect(nrped, &QLineEdit::textEdited, this, &TF_MntLanCaixa::limpar);
    connect(cbtipo, &QComboBox::currentIndexChanged, this, &TF_MntLanCaixa::limpar);
    connect(BitBtn4, &QPushButton::clicked, this, &TF_MntLanCaixa::BitBtn4Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TF_MntLanCaixa::BitBtn2Click);
    // reject is virtual, so the button reaches this class's own version with its check of the
    // values, as Esc does.
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    // This covers the cells that are items. The payment type is a combo box set into the cell,
    // which sends no cellChanged, so mostrarLista connects each combo by itself.
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int linha, int) { linhaEditada(linha); });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int linha) {
        if (linha >= 0 && linha < m_lista.size()) {
            lbCaixa->setText(QString::number(m_lista[linha].nrcx));
            lbData->setText(m_lista[linha].data.toString(u"dd/MM/yyyy"_s));
        }
    });

    // Read once, when the screen is built; each row's combo is then filled from m_tipos without
    // another query.
    for (const ItemDaLista &t :
         ListasDaFinanca(m_contexto.DM().Conexao()).TiposDePagamento(FiltroDeTipos::Todos, OrdemDaLista::PorNome))
        m_tipos.append({t.codigo.toInt(), t.texto});

    // Enter on the number loads the document and moves on to "Ok"; one not
    // found keeps the focus on the number.
    ui::TeclasDaTela::de(this)
        .enterAvanca({nrped})
        .enterFaz(nrped,
                  [this] {
                      BitBtn4Click();
                      return nrped->text().trimmed().isEmpty() || m_documento.has_value();
                  })
        .colunasDecimais(DBGrid1, {Valor})
        .colunasDeDigitos(DBGrid1, {Parc, NrCaixa});
}

TF_MntLanCaixa::~TF_MntLanCaixa()
{
    // Done in the destructor's body, while the members and child widgets all still exist.
    DesligarCaixas(this);
}

void TF_MntLanCaixa::limpar()
{
    // The document goes before mostrarLista runs, since that ends in atualizarTotal, which shows
    // 0,00 only when m_documento is empty.
    m_documento.reset();
    m_lista.clear();
    for (QLabel *x : {emp, tipo, forma, cli})
        x->clear();
    DBEdit1->clear();
    mostrarLista();
}

void TF_MntLanCaixa::BitBtn4Click()
{
    const QString numero = nrped->text().trimmed();
    if (numero.isEmpty())
        return;
    // Relies on the combo's entries and the enum having the same order.
    const auto tipoDoDocumento = static_cast<TipoDoDocumentoDoCaixa>(cbtipo->currentIndex());
    // Cleared before the load, so a failed one leaves no document behind: the Enter handler sees
    // m_documento empty and keeps the focus on the number.
    limpar();
    try {
        bool ok = false;
        const qint64 n = numero.toLongLong(&ok);
        // What is not a number names no document: the kind's own message.
        if (!ok)
            throw Error(tipoDoDocumento == TipoDoDocumentoDoCaixa::Comanda   ? u"Comanda não encontrada!"_s
                        : tipoDoDocumento == TipoDoDocumentoDoCaixa::Locacao ? u"Locação não encontrada!"_s
                                                                               : u"Pedido não encontrado!"_s);
        const DocumentoCarregado c = CarregarDocumentoDoCaixa(m_contexto.DM().Conexao(), tipoDoDocumento, n);
        // Both members are set only after the load has returned, so the document and the list
        // never come from different loads.
        m_documento = c.documento;
        m_lista = c.pagamentos;
    } catch (const Error &e) {
        MensagemDoErro(e);
        nrped->setFocus();
        return;
    }
    emp->setText(m_documento->nomeDaEmpresa);
    cli->setText(m_documento->cliente);
    tipo->setText(m_documento->tipoDePagamento);
    forma->setText(m_documento->condicao);
    DBEdit1->setText(m_documento->total.toString(2));
    mostrarLista();
    // Goes to the value of the last payment, which also fills lbCaixa and lbData through
    // currentCellChanged. With an empty list the row is -1 and no cell becomes current.
    DBGrid1->setCurrentCell(int(m_lista.size()) - 1, Valor);
}

void TF_MntLanCaixa::mostrarLista()
{
    // Each setItem below fires cellChanged. Without the flag linhaEditada would run on a row still
    // being built and read cells that don't exist yet.
    m_preenchendo = true;
    DBGrid1->setRowCount(0);
    for (const PagamentoDoCaixa &p : m_lista) {
        const int r = DBGrid1->rowCount();
        DBGrid1->insertRow(r);
        auto *c = new QComboBox(DBGrid1);
        // The blank entry carries code 0 and stands for a payment with no type.
        c->addItem(QString(), 0);
        for (const auto &[codigo, nome] : m_tipos)
            c->addItem(nome, codigo);
        // findData gives -1 for a code that isn't in the list, which qMax turns into 0, the blank
        // entry. The signal is connected only afterwards, so this choice doesn't count as an edit.
        c->setCurrentIndex(qMax(0, c->findData(p.cdtpg)));
        // The combo doesn't know its row, so the row is found by looking for the combo itself in
        // the payment column.
        connect(c, &QComboBox::currentIndexChanged, this, [this, c] {
            for (int i = 0; i < DBGrid1->rowCount(); ++i)
                if (DBGrid1->cellWidget(i, Pagamento) == c)
                    linhaEditada(i);
        });
        DBGrid1->setCellWidget(r, Pagamento, c);
        DBGrid1->setItem(r, Valor, Celula(p.valor.toString(2), true));
        DBGrid1->setItem(r, Parc, Celula(QString::number(p.parcelas), true));
        DBGrid1->setItem(r, NrCaixa, Celula(QString::number(p.nrcx), true));
        DBGrid1->setItem(r, Data, Celula(p.data.toString(u"dd/MM/yyyy"_s), true));
    }
    m_preenchendo = false;
    atualizarTotal();
}

void TF_MntLanCaixa::linhaEditada(int linha)
{
    // Stops the calls caused by the setText lines further down, which would otherwise run this
    // method again from within itself.
    if (m_preenchendo || linha < 0 || linha >= m_lista.size())
        return;
    // A reference into the list: each assignment to p changes m_lista directly, and a part refused
    // below leaves the others taken.
    PagamentoDoCaixa &p = m_lista[linha];
    auto *c = qobject_cast<QComboBox *>(DBGrid1->cellWidget(linha, Pagamento));
    p.cdtpg = c ? c->currentData().toInt() : 0;
    p.detpg = c ? c->currentText() : QString();
    QTableWidgetItem *valor = DBGrid1->item(linha, Valor);
    // The cell shows the value to the cent; only a value typed replaces the
    // row's, so that editing another column keeps a stored 59,9999 whole.
    if (valor->text() != p.valor.toString(2)) {
        try {
            // Dots are dropped as thousands separators, so "1.234,56" is read as "1234,56". When
            // no value is read, the payment becomes zero.
            p.valor = LerDinheiro(QString(valor->text()).remove(u'.'), u"Valor"_s).value_or(Currency());
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    }
    // The cell shows what the row holds: a value refused gives way to the
    // one the row kept.
    m_preenchendo = true;
    valor->setText(p.valor.toString(2));
    m_preenchendo = false;
    // A date typed takes the day and keeps the payment's hour; one that is no
    // date, or a cleared one, gives way to the row's date.
    QTableWidgetItem *data = DBGrid1->item(linha, Data);
    // LerData may also give no day without an error; p.data is then untouched and the cell is
    // rewritten from it. A payment with no valid date yet gets midnight as its hour.
    try {
        if (const std::optional<QDate> dia = LerData(data->text(), u"Data"_s))
            p.data = QDateTime(*dia, p.data.isValid() ? p.data.time() : QTime(0, 0));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    m_preenchendo = true;
    data->setText(p.data.toString(u"dd/MM/yyyy"_s));
    m_preenchendo = false;
    // The whole-number cells the same way: digits too many for a number are
    // told and give way to the row's number, a cleared cell is 0.
    auto inteiro = [&](int coluna, const QString &nome, int atual) {
        QTableWidgetItem *celula = DBGrid1->item(linha, coluna);
        const QString t = celula->text().trimmed();
        bool ok = true;
        // "99999999999" doesn't fit an int, so ok turns false and the old number returns; "-1" is
        // read but refused by the sign test. An empty cell skips the conversion and gives 0.
        int n = t.isEmpty() ? 0 : t.toInt(&ok);
        if (!ok || n < 0) {
            MensagemOK(u"\"%1\" não é um número válido em %2."_s.arg(t, nome));
            n = atual;
        }
        m_preenchendo = true;
        celula->setText(QString::number(n));
        m_preenchendo = false;
        return n;
    };
    p.parcelas = inteiro(Parc, u"Parc"_s, p.parcelas);
    // Kept apart from p.nrcx so that the old and new numbers can be compared; the register is
    // looked up only when the number changed or the row has neither a stored record nor a date.
    const int nrcx = inteiro(NrCaixa, u"NrCaixa"_s, p.nrcx);
    // A row the register does not know keeps its number for "Alterar" to refuse;
    // one of 0 is paid there at the document's register.
    if (nrcx != p.nrcx || (p.registro <= 0 && !p.data.isValid())) {
        p.nrcx = nrcx;
        try {
            if (nrcx > 0)
                p = CompletarPagamento(m_contexto.DM().Conexao(), p);
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
        // CompletarPagamento returns a whole payment, which may bring another date, so the date
        // cell is written again from p.
        m_preenchendo = true;
        DBGrid1->item(linha, Data)->setText(p.data.toString(u"dd/MM/yyyy"_s));
        m_preenchendo = false;
    }
    lbCaixa->setText(QString::number(p.nrcx));
    lbData->setText(p.data.toString(u"dd/MM/yyyy"_s));
    // Comes last, when every field of the row has its final value.
    atualizarTotal();
}

void TF_MntLanCaixa::atualizarTotal()
{
    lbTotal->setText(m_documento ? FaltaReceber(*m_documento, m_lista).toString(2) : u"0,00"_s);
}

void TF_MntLanCaixa::IncluirLinha()
{
    if (!m_documento)
        return;
    // The row is built in m_lista first and the grid is redrawn from it, so the new row gets its
    // combo and cells like the others.
    PagamentoDoCaixa p;
    // A new row starts in the register of the document's last payment.
    if (!m_lista.isEmpty())
        p.nrcx = m_lista.last().nrcx;
    try {
        if (p.nrcx > 0)
            p = CompletarPagamento(m_contexto.DM().Conexao(), p);
    } catch (const Error &) {
        // A register that can't be completed isn't reported here: the row starts with number 0,
        // and the user types one.
        p.nrcx = 0;
    }
    m_lista << p;
    mostrarLista();
    DBGrid1->setCurrentCell(int(m_lista.size()) - 1, Valor);
}

void TF_MntLanCaixa::ExcluirLinha()
{
    const int l = DBGrid1->currentRow();
    if (l < 0 || l >= m_lista.size() || MensagemSimNao(u"Excluir o pagamento da lista?"_s) != 1)
        return;
    // The row leaves the list only: "Alterar" takes every stored payment
    // out, with its balance and titles, in one transaction.
    m_lista.removeAt(l);
    mostrarLista();
}

bool TF_MntLanCaixa::eventFilter(QObject *objeto, QEvent *evento)
{
    // Returning true keeps the key from the grid. Delete without Ctrl isn't taken and goes on to
    // the table as usual.
    if (objeto == DBGrid1 && evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        if (k->key() == Qt::Key_Insert) {
            IncluirLinha();
            return true;
        }
        if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) {
            ExcluirLinha();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TF_MntLanCaixa::reject()
{
    // The check only informs: after the message the dialog still closes. With no document loaded
    // there is nothing to check.
    if (m_documento) {
        try {
            ConferirValores(*m_documento, m_lista);
        } catch (const Error &e) {
            MensagemDoErro(e);
            nrped->setFocus();
        }
    }
    QDialog::reject();
}

void TF_MntLanCaixa::BitBtn2Click()
{
    if (!m_documento)
        return;
    try {
        // Checked before the question, so the user isn't asked to confirm a list that would be
        // refused. Answering no leaves the edited list as it was.
        ConferirValores(*m_documento, m_lista);
        if (MensagemSimNao(u"Deseja continuar com a alteração"_s) != 1)
            return;
        SubstituirPagamentos(m_contexto.DM().Conexao(), *m_documento, m_lista,
                             m_contexto.UsuarioAtual().CDUSU().trimmed().toUpper(), m_contexto.Relogio());
    } catch (const Error &e) {
        MensagemDoErro(e);
        nrped->setFocus();
        return;
    }
    // The document is loaded again, so the grid shows what is now stored and not what was typed.
    nrped->setFocus();
    BitBtn4Click();
}

} // namespace vx::finance::forms

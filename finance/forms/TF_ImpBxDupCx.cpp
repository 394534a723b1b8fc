/*
 * Lists the settlements of one day and company, lets the user mark rows and hands the marked ones
 * to ImportarBaixas. Listar fills m_baixas, m_marcas and the grid together, so one index means the
 * same settlement in all three; Marcar and BitBtn1Click change the marks and BitBtn2Click collects
 * them. The caller has to set dia and cdemp before the dialog is shown, because the first
 * showEvent puts defaults in their place and runs the first Listar. The dialog is accepted only
 * after an import that raised no Error.
 */
#include "finance/forms/TF_ImpBxDupCx.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/receivables/ListasDaFinanca.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

TF_ImpBxDupCx::TF_ImpBxDupCx(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"TF_ImpBxDupCx"_s);
    setWindowTitle(u"Importar Baixas de Duplicatas"_s);
    cbemp = new QComboBox(this);
    cbemp->setObjectName(u"cbemp"_s);
    data = CaixaDeData(this, "data");
    DBGrid1 = Grade(this, "DBGrid1",
                    {u"MK"_s, u"Emp"_s, u"Registro"_s, u"Doc"_s, u"Baixa"_s, u"Nome Cliente/Fornecedor"_s, u"Valor"_s,
                     u"Cta"_s, u"ST"_s, u"Port"_s, u"PG"_s, u"Usuário"_s});
    BitBtn1 = Botao(this, "BitBtn1", u"Marcar Tudo"_s);
    BitBtn2 = Botao(this, "BitBtn2", u"Importar"_s);
    BitBtn3 = Botao(this, "BitBtn3", u"Fechar"_s);
    auto *f = new QFormLayout;
    f->addRow(u"Empresa"_s, cbemp);
    f->addRow(u"Data Inclusão Livro"_s, data);
    auto *b = new QHBoxLayout;
    b->addStretch();
    for (QPushButton *x : {BitBtn1, BitBtn2, BitBtn3})
        b->addWidget(x);
    auto *l = new QVBoxLayout(this);
    l->addLayout(f);
    l->addWidget(DBGrid1);
    l->addLayout(b);
    // The activated signal comes only from a choice made by the user, so the setCurrentIndex in
    // showEvent does not list a second time.
    connect(cbemp, &QComboBox::activated, this, [this] {
        cdemp = cbemp->currentText().toInt();
        Listar();
    });
    // Read again on every drop-down; the company in view stays chosen, so
    // the box names the settlements the list shows.
    EncherAoAbrir(cbemp, [this] { encherEmpresas(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TF_ImpBxDupCx::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TF_ImpBxDupCx::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    // Enter toggles the current row. In an empty grid currentRow() is -1, which Marcar ignores.
    ui::TeclasDaTela::de(this).enterFaz(DBGrid1, [this] {
        Marcar(DBGrid1->currentRow());
        return true;
    });
    CoresDoTema(this, m_contexto);
}

void TF_ImpBxDupCx::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!ui::AberturaDaJanela(e) || m_mostrado)
        return;
    // The defaults and the first listing belong to the first opening; shown again, the dialog
    // keeps its company, rows and marks.
    m_mostrado = true;
    if (!dia.isValid())
        dia = m_contexto.Relogio().now().date();
    if (cdemp <= 0)
        cdemp = m_contexto.EmpresaAtual().CDEMP();
    // Starts as today whatever dia holds: dia picks the settlements to list, this box the day they
    // enter the cash book.
    data->setText(m_contexto.Relogio().now().date().toString(u"dd/MM/yyyy"_s));
    encherEmpresas();
    // Needs the box filled first. A company that is not in it gives -1, which leaves nothing
    // chosen while cdemp still decides what is listed.
    cbemp->setCurrentIndex(cbemp->findData(cdemp));
    Listar();
}

void TF_ImpBxDupCx::encherEmpresas()
{
    // Without this a refill would repeat the companies. It also drops the choice, so the company
    // has to be selected again afterwards.
    cbemp->clear();
    for (int c : ListasDaFinanca(m_contexto.DM().Conexao()).Empresas())
        cbemp->addItem(QString::number(c), c);
}

void TF_ImpBxDupCx::Listar()
{
    try {
        m_baixas = BaixasDoDia(m_contexto.DM().Conexao(), dia, cdemp);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // One flag for each settlement, all off: a list read again forgets the marks. BitBtn2Click
    // reads m_baixas and m_marcas with the same index, so their lengths must agree.
    m_marcas = QList<bool>(m_baixas.size(), false);
    DBGrid1->setRowCount(0);
    for (const BaixaParaImportar &b : m_baixas) {
        const int r = DBGrid1->rowCount();
        DBGrid1->insertRow(r);
        // In the order of the twelve headings given to Grade in the constructor. Column 0 is the
        // mark, rewritten later by Marcar and BitBtn1Click.
        const QStringList c{u" "_s,
                            QString::number(b.codemp),
                            b.registro.toString(u"dd/MM/yyyy hh:mm"_s),
                            b.doc,
                            b.baixa.toString(u"dd/MM/yyyy"_s),
                            b.nome,
                            b.valor.toString(2, true),
                            QString::number(b.codred),
                            QString(b.tipo),
                            QString::number(b.codpor),
                            QString::number(b.cdtpg),
                            b.usuario};
        for (int i = 0; i < c.size(); ++i) {
            QTableWidgetItem *item = Celula(c[i]);
            // Already imported: grey, and still importable again.
            if (b.importada)
                item->setForeground(QColor(0x80, 0x80, 0x80));
            DBGrid1->setItem(r, i, item);
        }
    }
    if (DBGrid1->rowCount() > 0)
        DBGrid1->setCurrentCell(0, 0);
}

void TF_ImpBxDupCx::Marcar(int linha)
{
    if (linha < 0 || linha >= m_marcas.size())
        return;
    m_marcas[linha] = !m_marcas[linha];
    DBGrid1->item(linha, 0)->setText(m_marcas[linha] ? u"*"_s : u" "_s);
    // Moving down lets repeated Enters mark consecutive rows. With 3 rows, Enter on row 1 goes to
    // row 2; on row 2 the cursor stays, so another Enter there undoes the mark.
    if (linha + 1 < DBGrid1->rowCount())
        DBGrid1->setCurrentCell(linha + 1, DBGrid1->currentColumn());
}

void TF_ImpBxDupCx::BitBtn1Click()
{
    // Marks from the current row down, leaving the rows above as they are: with 5 rows and row 2
    // current, rows 2, 3 and 4 get the mark. Listar puts the cursor on row 0, so pressed right
    // after it this takes the whole list.
    for (int r = qMax(0, DBGrid1->currentRow()); r < m_marcas.size(); ++r) {
        m_marcas[r] = true;
        DBGrid1->item(r, 0)->setText(u"*"_s);
    }
}

void TF_ImpBxDupCx::BitBtn2Click()
{
    QList<BaixaParaImportar> marcadas;
    for (int i = 0; i < m_baixas.size(); ++i)
        if (m_marcas[i])
            marcadas << m_baixas[i];
    try {
        const std::optional<QDate> d = LerData(data->text(), u"Data Inclusão Livro"_s);
        if (!d)
            throw Error(u"Informe a data de inclusão no livro caixa."_s);
        // The company passed is the session's current one, not the one picked in cbemp. An Error
        // from here or from the date above leaves the dialog open with its marks, ready for
        // another try.
        ImportarBaixas(m_contexto.DM().Conexao(), marcadas, *d,
                       {m_contexto.EmpresaAtual().CDEMP(), m_contexto.UsuarioAtual().CDUSU().trimmed().toUpper(),
                        m_contexto.Sessao().administrador});
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    accept();
}

} // namespace vx::finance::forms

#include "devices/forms/Tf_TestaECF.h"

#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/CflSys.h"
#include "core/util/Error.h"
#include "devices/forms/ControlesDosDispositivos.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::devices::forms {

namespace {

// Columns of both grids: printer, code, the printer's code; payment types
// show their name after the code.
constexpr int colImpressora = 0, colCodigo = 1;

} // namespace

Tf_TestaECF::Tf_TestaECF(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"f_TestaECF"_s);
    setWindowTitle(u"ECF"_s);
    pgPagamentos.tabela = TabelaEcf::TiposDePagamento;
    pgSituacoes.tabela = TabelaEcf::SituacaoTributaria;
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    montar(pgPagamentos, u"Tipos de Pagamento"_s, {u"Impressora"_s, u"Tipo Pgto"_s, u"Descrição"_s, u"Código ECF"_s});
    montar(pgSituacoes, u"Situação Tributária"_s, {u"Impressora"_s, u"CST"_s, u"Código ECF"_s});
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(PageControl1);
}

void Tf_TestaECF::montar(Pagina &p, const QString &titulo, const QStringList &colunas)
{
    auto *aba = new QWidget(PageControl1);
    p.grade = new QTableWidget(0, int(colunas.size()), aba);
    p.grade->setHorizontalHeaderLabels(colunas);
    p.grade->horizontalHeader()->setStretchLastSection(true);
    p.btIncluir = novoBotao(aba, "btIncluir", u"+"_s);
    p.btExcluir = novoBotao(aba, "btExcluir", u"-"_s);
    p.btGravar = novoBotao(aba, "btGravar", u"✓"_s);
    p.btCancelar = novoBotao(aba, "btCancelar", u"✗"_s);
    p.btIncluir->setToolTip(u"Incluir"_s);
    p.btExcluir->setToolTip(u"Excluir"_s);
    p.btGravar->setToolTip(u"Gravar"_s);
    p.btCancelar->setToolTip(u"Cancelar"_s);
    auto *nav = new QHBoxLayout;
    for (QPushButton *b : {p.btIncluir, p.btExcluir, p.btGravar, p.btCancelar})
        nav->addWidget(b);
    nav->addStretch();
    auto *l = new QVBoxLayout(aba);
    l->addLayout(nav);
    l->addWidget(p.grade);
    PageControl1->addTab(aba, titulo);
    connect(p.btIncluir, &QPushButton::clicked, this, [this, &p] { Incluir(p); });
    connect(p.btExcluir, &QPushButton::clicked, this, [this, &p] { Excluir(p); });
    connect(p.btGravar, &QPushButton::clicked, this, [this, &p] { Gravar(p); });
    connect(p.btCancelar, &QPushButton::clicked, this, [this, &p] { Cancelar(p); });
    connect(p.grade, &QTableWidget::itemChanged, this, [this, &p](QTableWidgetItem *item) {
        if (m_carregando)
            return;
        marcar(p, true);
        if (p.tabela == TabelaEcf::TiposDePagamento && item->column() == colCodigo) {
            QString nome;
            for (const auto &[codigo, descricao] : std::as_const(m_tipos))
                if (codigo == item->text().trimmed())
                    nome = descricao;
            m_carregando = true;
            if (QTableWidgetItem *n = p.grade->item(item->row(), 2))
                n->setText(nome);
            m_carregando = false;
        }
    });
    marcar(p, false);
}

void Tf_TestaECF::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Once: the window system shows the window again on its own (restoring,
    // activating), and the grids must keep what was typed.
    if (!ui::AberturaDaJanela(e) || m_aberta)
        return;
    m_aberta = true;
    // After the window is up, so that closing it from here ends the
    // screen and not the program.
    QTimer::singleShot(0, this, [this] {
        if (!FormShow())
            reject();
    });
}

bool Tf_TestaECF::FormShow()
{
    try {
        impressora = ImpressoraFiscalAtiva(TCflSys::arquivo());
        m_codigos = std::make_unique<CodigosDaImpressoraFiscal>(m_contexto.DM().Conexao(), impressora);
        m_codigos->CompletarCodigos();
        m_tipos = m_codigos->TiposDePagamento();
        carregar(pgPagamentos);
        carregar(pgSituacoes);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return false;
    }
    return true;
}

void Tf_TestaECF::carregar(Pagina &p)
{
    m_carregando = true;
    p.linhas = m_codigos->Listar(p.tabela);
    p.excluidas.clear();
    p.grade->setRowCount(int(p.linhas.size()));
    const bool pagamentos = p.tabela == TabelaEcf::TiposDePagamento;
    for (int r = 0; r < p.linhas.size(); ++r) {
        const CodigoEcf &c = p.linhas[r];
        p.grade->setItem(r, colImpressora, new QTableWidgetItem(c.nomePC));
        p.grade->setItem(r, colCodigo, new QTableWidgetItem(c.codigo));
        if (pagamentos) {
            auto *nome = new QTableWidgetItem(c.descricao);
            nome->setFlags(nome->flags() & ~Qt::ItemIsEditable);
            p.grade->setItem(r, 2, nome);
        }
        p.grade->setItem(r, pagamentos ? 3 : 2, new QTableWidgetItem(c.codecf));
    }
    m_carregando = false;
    marcar(p, false);
}

void Tf_TestaECF::marcar(Pagina &p, bool alterada)
{
    p.alterada = alterada;
    p.btGravar->setEnabled(alterada);
    p.btCancelar->setEnabled(alterada);
}

void Tf_TestaECF::Incluir(Pagina &p)
{
    m_carregando = true;
    const int r = p.grade->rowCount();
    p.grade->insertRow(r);
    p.linhas.append(CodigoEcf{0, impressora, {}, {}, {}});
    const bool pagamentos = p.tabela == TabelaEcf::TiposDePagamento;
    p.grade->setItem(r, colImpressora, new QTableWidgetItem(impressora));
    p.grade->setItem(r, colCodigo, new QTableWidgetItem);
    if (pagamentos) {
        auto *nome = new QTableWidgetItem;
        nome->setFlags(nome->flags() & ~Qt::ItemIsEditable);
        p.grade->setItem(r, 2, nome);
    }
    p.grade->setItem(r, pagamentos ? 3 : 2, new QTableWidgetItem);
    m_carregando = false;
    marcar(p, true);
    p.grade->setCurrentCell(r, colCodigo);
}

void Tf_TestaECF::Excluir(Pagina &p)
{
    const int r = p.grade->currentRow();
    if (r < 0 || r >= p.linhas.size())
        return;
    if (p.linhas[r].autocod)
        p.excluidas.append(p.linhas[r].autocod);
    p.linhas.removeAt(r);
    p.grade->removeRow(r);
    marcar(p, true);
}

void Tf_TestaECF::Gravar(Pagina &p)
{
    if (!m_codigos || !p.alterada)
        return;
    const bool pagamentos = p.tabela == TabelaEcf::TiposDePagamento;
    QList<CodigoEcf> linhas;
    for (int r = 0; r < p.linhas.size(); ++r) {
        CodigoEcf c = p.linhas[r];
        auto texto = [&](int col) { return p.grade->item(r, col) ? p.grade->item(r, col)->text() : QString(); };
        c.nomePC = texto(colImpressora);
        c.codigo = texto(colCodigo);
        c.codecf = texto(pagamentos ? 3 : 2);
        const CodigoEcf &antes = p.linhas[r];
        if (c.autocod == 0 || c.nomePC != antes.nomePC || c.codigo != antes.codigo || c.codecf != antes.codecf)
            linhas << c;
    }
    try {
        m_codigos->Gravar(p.tabela, linhas, p.excluidas);
    } catch (const Error &e) {
        // The grid keeps what was typed, so nothing is lost.
        MensagemDoErro(e);
        return;
    }
    carregar(p);
}

void Tf_TestaECF::reject()
{
    for (Pagina *p : {&pgPagamentos, &pgSituacoes}) {
        if (p->alterada && MensagemSimNao(u"Deseja salvar as alterações?"_s)) {
            Gravar(*p);
            if (p->alterada)
                return;
        }
    }
    QDialog::reject();
}

void Tf_TestaECF::Cancelar(Pagina &p)
{
    if (m_codigos)
        carregar(p);
}

} // namespace vx::devices::forms

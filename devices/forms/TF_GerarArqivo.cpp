/*
 * Fills a grid with items read from the database and writes them to an item file for a scale or
 * label printer. A search takes the filter fields, runs the query on a worker thread and comes
 * back to the screen's thread through a queued call, which fills the grid and unlocks the buttons.
 * The item list and the grid are kept row for row in step, so deletion and export can go by row
 * number. Only the validity column can be edited, and its text is merged into the items when the
 * file is written.
 */
#include "devices/forms/TF_GerarArqivo.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "devices/forms/ControlesDosDispositivos.h"
#include "devices/scale/ConsultaItensMGV.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::devices::forms {

namespace {

// These values index the grid's columns, so their order must match the header labels in the
// constructor and the text list built in preencher.
enum Coluna { colCodigo, colDescricao, colPreco, colGrupo, colUnd, colValidade };
// The progress bar's step and the blink, once a second.
constexpr int umSegundo = 1000;

} // namespace

// Builds the widgets, wires the two timers and loads the group and unit boxes from the main
// connection. The query worker is not started here, so the grid opens empty with the export and
// delete buttons disabled.
TF_GerarArqivo::TF_GerarArqivo(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"F_GerarArqivo"_s);
    setWindowTitle(u"Gerar Arquivos para Elgin L42-DT"_s);
    cbGrupo = new QComboBox(this);
    cbGrupo->setObjectName(u"cbGrupo"_s);
    cbUnd = new QComboBox(this);
    cbUnd->setObjectName(u"cbUnd"_s);
    edCodigo = novoCampo(this, "edCodigo");
    edDescricao = novoCampo(this, "edDescricao");
    btAdicionar = novoBotao(this, "btAdicionar", u"Adicionar"_s);
    btExcluir = novoBotao(this, "btExcluir", u"-"_s);
    btExcluir->setToolTip(u"Excluir da Lista"_s);
    btGerar = novoBotao(this, "btGerar", u"Gerar Arquivo"_s);
    btSair = novoBotao(this, "btSair", u"Sair"_s);
    grade = new QTableWidget(0, 6, this);
    grade->setObjectName(u"grade"_s);
    grade->setHorizontalHeaderLabels({u"Codigo"_s, u"Descrição"_s, u"Preço"_s, u"Grupo"_s, u"UND"_s, u"Validade"_s});
    grade->horizontalHeader()->setSectionResizeMode(colDescricao, QHeaderView::Stretch);
    lbcont = new QLabel(u"0"_s, this);
    lbcont->setObjectName(u"lbcont"_s);
    lbStatus = new QLabel(this);
    lbStatus->setObjectName(u"lbStatus"_s);
    lbAviso = new QLabel(QString::fromUtf16(ItensMGV::Aviso), this);
    lbAviso->setObjectName(u"lbAviso"_s);
    lbAviso->setStyleSheet(u"color: red; font-weight: bold"_s);
    lbAviso->hide();
    progresso = new QProgressBar(this);
    progresso->setRange(0, 100);
    progresso->hide();

    auto *filtros = new QFormLayout;
    filtros->addRow(u"Grupo:"_s, cbGrupo);
    filtros->addRow(u"Código:"_s, edCodigo);
    filtros->addRow(u"Descrição:"_s, edDescricao);
    filtros->addRow(u"UND:"_s, cbUnd);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {btAdicionar, btExcluir, btGerar, btSair})
        botoes->addWidget(b);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(u"Itens: "_s, this));
    rodape->addWidget(lbcont);
    rodape->addWidget(lbAviso, 1);
    rodape->addWidget(lbStatus);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(filtros);
    raiz->addLayout(botoes);
    raiz->addWidget(grade, 1);
    raiz->addWidget(progresso);
    raiz->addLayout(rodape);
    new TeclasDosCampos(this);

    connect(btAdicionar, &QPushButton::clicked, this, [this] { btAdicionarClick(); });
    connect(btExcluir, &QPushButton::clicked, this, [this] { btExcluirClick(); });
    connect(btGerar, &QPushButton::clicked, this, [this] { GerarArquivoItensMGV(); });
    connect(btSair, &QPushButton::clicked, this, &TF_GerarArqivo::reject);
    // Each tick adds 2 to a bar that runs to 100, so it is full after 50 seconds and then stays
    // there. It shows elapsed time, not the query's real progress.
    m_tempoDaConsulta.setInterval(umSegundo);
    connect(&m_tempoDaConsulta, &QTimer::timeout, this,
            [this] { progresso->setValue(std::min(progresso->maximum(), progresso->value() + 2)); });
    m_pisca.setInterval(umSegundo);
    // The size is tested at every tick because deletions can bring the list down to the limit
    // while the timer runs; the warning is then hidden instead of toggled.
    connect(&m_pisca, &QTimer::timeout, this, [this] {
        if (m_itens.size() <= ItensMGV::LimiteDaImpressora)
            lbAviso->hide();
        else
            lbAviso->setVisible(!lbAviso->isVisible());
    });

    // A database error here is shown and the screen still opens, with whatever entries were loaded
    // before it.
    try {
        Session &s = m_contexto.DM().Conexao();
        cbGrupo->addItem(QString());
        QSqlQuery g = s.exec(u"SELECT CDGRU, DEGRU FROM T_GRITENS WHERE COALESCE(ATIVO, 'N') <> 'N' ORDER BY DEGRU"_s);
        // The code is padded to three digits: group 7 named BEBIDAS becomes "007-BEBIDAS". This
        // whole text, not just the code, is what the filter receives.
        while (g.next())
            cbGrupo->addItem(u"%1-%2"_s.arg(g.value(0).toInt(), 3, 10, QChar(u'0')).arg(g.value(1).toString()));
        cbUnd->addItem(QString());
        QSqlQuery u = s.exec(u"Select Distinct UNDVEN from T_ITENS  Order by 1 "_s);
        while (u.next())
            cbUnd->addItem(u.value(0).toString());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // With index -1 the current text is empty, so an untouched box gives the same blank filter as
    // its empty first entry.
    cbGrupo->setCurrentIndex(-1);
    cbUnd->setCurrentIndex(-1);
    liberarBotoes();
}

TF_GerarArqivo::~TF_GerarArqivo()
{
    // The worker reports to this screen; it must be done before the screen goes.
    if (m_consulta) {
        // Deleting a QThread that is still running aborts the program, hence the wait. A result
        // already queued for this screen is discarded by Qt when the object is destroyed.
        m_consulta->wait();
        delete m_consulta;
    }
}

// The Sair button and the Esc key both arrive here, so the screen stays open while a query runs.
void TF_GerarArqivo::reject()
{
    if (!Consultando())
        QDialog::reject();
}

// Starts a search whose result replaces the current list rather than being appended to it. The
// buttons locked here are released by ConcluirConsultaItens, which must therefore run on every
// outcome.
void TF_GerarArqivo::btAdicionarClick()
{
    if (Consultando())
        return;
    m_pisca.stop();
    // The fields are copied now, on the screen's thread, because widgets must not be read from the
    // worker.
    FiltroItensMGV f{cbGrupo->currentText(), edCodigo->text(), edDescricao->text(), cbUnd->currentText()};
    btAdicionar->setEnabled(false);
    btGerar->setEnabled(false);
    btSair->setEnabled(false);
    progresso->setValue(0);
    progresso->show();
    lbStatus->setText(u"Executando consulta..."_s);
    lbcont->setText(u"0"_s);
    m_tempoDaConsulta.start();
    ConsultarItensEmSegundoPlano(f);
}

void TF_GerarArqivo::ConsultarItensEmSegundoPlano(const FiltroItensMGV &filtro)
{
    // The worker opens a connection of its own with the main connection's
    // settings: a Qt connection may only be used by the thread that opened it.
    TVendrixDbConnectionInfo info;
    try {
        info = m_contexto.DM().Conexao().info();
    } catch (const Error &e) {
        // No thread exists yet on this path, so the conclusion is called directly to show the
        // error and unlock the buttons.
        ConcluirConsultaItens(false, e.message(), std::nullopt, 0);
        return;
    }
    QPointer<TF_GerarArqivo> tela(this);
    m_consulta = QThread::create([tela, info, filtro] {
        bool sucesso = false;
        QString erro;
        std::optional<QList<ItemMGV>> itens;
        QElapsedTimer relogio;
        relogio.start();
        // An exception leaving the thread function would end the program, so errors are turned
        // into text and reported with the result.
        try {
            Session s(info);
            s.open();
            itens = ConsultarItensMGV(s, filtro);
            s.close();
            sucesso = true;
        } catch (const Error &e) {
            erro = e.message();
        } catch (const std::exception &e) {
            erro = QString::fromLocal8Bit(e.what());
        }
        const qint64 ms = relogio.elapsed();
        // The queued call runs ConcluirConsultaItens on the screen's thread, the only one allowed
        // to touch the widgets.
        QMetaObject::invokeMethod(
            tela, [tela, sucesso, erro, itens, ms] {
                if (tela)
                    tela->ConcluirConsultaItens(sucesso, erro, itens, ms);
            },
            Qt::QueuedConnection);
    });
    m_consulta->start();
}

void TF_GerarArqivo::ConcluirConsultaItens(bool sucesso, const QString &erro, const std::optional<QList<ItemMGV>> &itens,
                                           qint64 ms)
{
    // The result is posted before the thread function returns, so the thread may still be
    // finishing; wait lets it end before deletion. The pointer is null when the connection
    // settings could not be read.
    if (m_consulta) {
        m_consulta->wait();
        delete m_consulta;
        m_consulta = nullptr;
    }
    m_tempoDaConsulta.stop();
    progresso->setValue(progresso->maximum());
    if (sucesso) {
        lbStatus->setText(u"Consulta concluída em %1 ms."_s.arg(ms));
        // A missing list is reported as an internal error, while an empty one just means nothing
        // matched. Both clear the grid.
        if (!itens) {
            preencher({});
            MensagemOK(u"Erro interno: Lista de itens não foi retornada corretamente."_s);
        } else if (itens->isEmpty()) {
            preencher({});
            MensagemOK(u"Item não encontrado!!!"_s);
        } else {
            preencher(*itens);
            grade->setFocus();
        }
    } else {
        // On failure preencher is not called, so the previous list stays in the grid and can still
        // be exported.
        MensagemOK(erro);
    }
    liberarBotoes();
    progresso->hide();
    progresso->setValue(0);
    if (m_itens.size() > ItensMGV::LimiteDaImpressora)
        m_pisca.start();
}

// Replaces both the list and the grid, making row r of the grid show m_itens[r]. The grid takes
// ownership of each cell created here.
void TF_GerarArqivo::preencher(const QList<ItemMGV> &itens)
{
    m_itens = itens;
    grade->setRowCount(0);
    grade->setRowCount(int(itens.size()));
    for (int r = 0; r < itens.size(); ++r) {
        const ItemMGV &i = itens[r];
        const QStringList textos{QString::number(i.Codigo), i.Descricao, i.Preco.toString(2, true),
                                 QString::number(i.Grupo), i.UND, i.Validade};
        for (int c = 0; c < textos.size(); ++c) {
            auto *item = new QTableWidgetItem(textos[c]);
            // The other columns are locked because Itens reads back only the validity, so edits to
            // them would be lost.
            if (c != colValidade)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (c == colCodigo || c == colPreco || c == colGrupo)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grade->setItem(r, c, item);
        }
    }
    contar();
}

void TF_GerarArqivo::contar()
{
    lbcont->setText(QString::number(m_itens.size()));
}

// Export and deletion depend on the list having items, so this must be called after each change to
// it.
void TF_GerarArqivo::liberarBotoes()
{
    btAdicionar->setEnabled(true);
    btSair->setEnabled(true);
    btGerar->setEnabled(!m_itens.isEmpty());
    btExcluir->setEnabled(!m_itens.isEmpty());
}

void TF_GerarArqivo::btExcluirClick()
{
    const int r = grade->currentRow();
    // The current row is -1 when no cell is selected. The same row is then removed from list and
    // grid to keep them aligned.
    if (Consultando() || r < 0 || r >= m_itens.size())
        return;
    m_itens.removeAt(r);
    grade->removeRow(r);
    contar();
    liberarBotoes();
}

// Returns a copy of the list with the validity text as it now stands in the grid; m_itens itself
// keeps the queried values.
QList<ItemMGV> TF_GerarArqivo::Itens() const
{
    QList<ItemMGV> r = m_itens;
    for (int i = 0; i < r.size(); ++i)
        if (const QTableWidgetItem *v = grade->item(i, colValidade))
            r[i].Validade = v->text();
    return r;
}

void TF_GerarArqivo::GerarArquivoItensMGV()
{
    if (m_itens.isEmpty()) {
        MensagemOK(u"Não há itens para gerar o arquivo."_s);
        return;
    }
    const QString arquivo = CaminhoItensMGV();
    try {
        // The namespace qualifier is needed because this method hides the free function of the
        // same name.
        devices::GerarArquivoItensMGV(Itens(), arquivo);
    } catch (const Error &e) {
        MensagemOK(u"Erro ao gerar arquivo: "_s + e.message());
        return;
    }
    // The file is opened only if the user answers yes, and the second message appears only when
    // that opening fails; the file is already written by then.
    if (MensagemSimNao(u"Arquivo "_s + arquivo + u" gerado com sucesso. Deseja abrir o arquivo?"_s)
        && !DialogService::current().openExternally(arquivo))
        MensagemOK(u"Arquivo gerado, mas ocorreu um erro ao tentar abri-lo automaticamente."_s);
}

} // namespace vx::devices::forms

/*
 * Builds a dialog that lists the loads matching a company, a period and a number, and keeps the
 * last result in m_romaneios. The constructor only prepares the filters, with today as both ends
 * of the period, so the list stays empty until "Ok" runs the query. "Ok" replaces the list and
 * then refills the grid from it. "Detalhes" and "Imprimir" work from that list without querying
 * again, while "Excel" exports the grid's own model.
 */
#include "sales/forms/Tf_ConsRom.h"

#include "core/ui/TeclasDaTela.h"
#include "sales/cash/ListasDasVendas.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/util/Clock.h"
#include "registers/forms/Controles.h"
#include "sales/forms/ComunsDaExpedicao.h"
#include "sales/forms/TF_AutRom.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::sales {

using namespace relatorios;

Tf_ConsRom::Tf_ConsRom(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"f_ConsRom"_s);
    setWindowTitle(u"Consulta de Romaneios Emitidos"_s);
    AplicarFundoDoTema(this, contexto);
    auto *raiz = new QVBoxLayout(this);
    auto *filtros = new QHBoxLayout;
    raiz->addLayout(filtros);
    cbemp = new QComboBox(this);
    cbemp->setObjectName(u"cbemp"_s);
    edDe = CaixaDeData(this, "edDe");
    edAte = CaixaDeData(this, "edAte");
    edNumero = registers::CaixaDoCadastro(this, "edNumero", 10);
    BitBtn2 = new QPushButton(u"Ok"_s, this);
    BitBtn2->setObjectName(u"BitBtn2"_s);
    filtros->addWidget(new QLabel(u"Empresa"_s, this));
    filtros->addWidget(cbemp);
    filtros->addWidget(new QLabel(u"Período de"_s, this));
    filtros->addWidget(edDe);
    filtros->addWidget(new QLabel(u"até"_s, this));
    filtros->addWidget(edAte);
    filtros->addWidget(new QLabel(u"Número"_s, this));
    filtros->addWidget(edNumero);
    filtros->addWidget(BitBtn2);
    grade = GradeDasColunas(this, "grade", ColunasDosRomaneios());
    raiz->addWidget(grade);
    auto *legenda = new QLabel(u"Romaneios em aberto"_s, this);
    legenda->setStyleSheet(u"color: red"_s);
    raiz->addWidget(legenda);
    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    BitBtn4 = new QPushButton(u"Detalhes"_s, this);
    BitBtn4->setObjectName(u"BitBtn4"_s);
    BitBtn1 = new QPushButton(u"Imprimir"_s, this);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    BitBtn5 = new QPushButton(u"Excel"_s, this);
    BitBtn5->setObjectName(u"BitBtn5"_s);
    BitBtn3 = new QPushButton(u"Fechar"_s, this);
    BitBtn3->setObjectName(u"BitBtn3"_s);
    // Inside a QDialog push buttons are auto-default, so Enter in a filter field would click one
    // of them unless this is turned off. BitBtn2 already sits in the filter row; adding it to this
    // layout too would take it out of there.
    for (QPushButton *b : {BitBtn2, BitBtn4, BitBtn1, BitBtn5, BitBtn3}) {
        b->setAutoDefault(false);
        if (b != BitBtn2)
            botoes->addWidget(b);
    }
    ui::TeclasDaTela::de(this).enterAvanca({cbemp, edDe, edAte, edNumero});
    connect(BitBtn2, &QPushButton::clicked, this, &Tf_ConsRom::BitBtn2Click);
    connect(BitBtn4, &QPushButton::clicked, this, &Tf_ConsRom::BitBtn4Click);
    connect(BitBtn1, &QPushButton::clicked, this, &Tf_ConsRom::BitBtn1Click);
    connect(BitBtn5, &QPushButton::clicked, this, &Tf_ConsRom::BitBtn5Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);

    // The blank entry carries 0, which is what "Ok" puts in the filter when no company is chosen.
    // It must stay first, because index 0 is also the fallback below.
    cbemp->addItem(QString(), 0);
    for (int e : ListasDasVendas(contexto.DM().Conexao()).Empresas())
        cbemp->addItem(QString::number(e), e);
    // findData returns -1 when the logged company is not in the list, and the blank entry is
    // selected then. With companies 1 and 3 listed and 3 logged in, the result is index 2.
    const int logada = cbemp->findData(contexto.EmpresaAtual().CDEMP());
    cbemp->setCurrentIndex(logada < 0 ? 0 : logada);
    PorNaCaixa(edDe, contexto.Relogio().today());
    PorNaCaixa(edAte, contexto.Relogio().today());
}

void Tf_ConsRom::BitBtn2Click()
{
    FiltroDeRomaneios f;
    f.empresa = cbemp->currentData().toInt();
    f.de = DataDaCaixa(edDe);
    f.ate = DataDaCaixa(edAte);
    // toInt gives 0 for an empty box and for text that is not a whole number, so both reach the
    // query as 0.
    f.numero = edNumero->text().trimmed().toInt();
    m_romaneios = RomaneiosEmitidos(m_contexto.DM().Conexao(), f);
    // Loads not written off in red.
    PreencherGrade(grade, ColunasDosRomaneios(), m_romaneios.linhas, [](QTableWidgetItem *i, const QVariantMap &linha, int) {
        i->setForeground(RomaneioEmAberto(linha) ? QColor(Qt::red) : QColor(Qt::black));
    });
}

void Tf_ConsRom::BitBtn4Click()
{
    // The grid row doubles as the index into m_romaneios, so both must keep the same order. With
    // no current cell the row is -1 and nothing opens.
    const int l = grade->currentRow();
    if (l < 0 || l >= m_romaneios.linhas.size())
        return;
    const QVariantMap &linha = m_romaneios.linhas[l];
    TF_DetalhesRom d(m_contexto, linha.value(u"cdrom"_s).toInt(), linha.value(u"cdemp"_s).toInt(), false, this);
    d.setWindowTitle(u"Detalhes da Carga Nº "_s + linha.value(u"cdrom"_s).toString());
    d.exec();
}

void Tf_ConsRom::BitBtn1Click()
{
    m_contexto.Dialogos().Visualizar(ImprimirRomaneios(
        m_romaneios, u"PERIODO DE "_s + edDe->text() + u" A "_s + edAte->text(), m_contexto.Relogio().now()));
}

void Tf_ConsRom::BitBtn5Click()
{
    // Lists each column index from 0 up, so a grid of three columns exports 0, 1 and 2.
    QList<int> todas;
    for (int c = 0; c < grade->columnCount(); ++c)
        todas << c;
    m_contexto.Dialogos().ExportarDados(*grade->model(), todas);
}

} // namespace vx::sales

#include "registers/forms/TF_RankingAtd.h"

#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "registers/forms/Controles.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace Constants {
constexpr int LinhasVisiveis = 10;
}

TF_RankingAtd::TF_RankingAtd(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"F_RankingAtd"_s);
    setWindowTitle(u"Ranking de Atendimentos"_s);
    auto *raiz = new QVBoxLayout(this);
    DBGrid1 = GradeDoCadastro(this, "DBGrid1", {u"Técnico"_s, u"Atendimentos"_s, u"Resolvidos"_s, u"Em Aberto"_s});
    // Ten operators at a time under the header; the others by scrolling.
    DBGrid1->setFixedHeight(DBGrid1->horizontalHeader()->sizeHint().height()
                            + Constants::LinhasVisiveis * DBGrid1->verticalHeader()->defaultSectionSize()
                            + 2 * DBGrid1->frameWidth());
    raiz->addWidget(DBGrid1, 1);
    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    Button2 = BotaoDaBarra(this, botoes, "Button2", u"Gráfico"_s);
    Button1 = BotaoDaBarra(this, botoes, "Button1", u"Fechar"_s);
    connect(Button2, &QPushButton::clicked, this, &TF_RankingAtd::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &QDialog::close);
    resize(520, sizeHint().height());
}

void TF_RankingAtd::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (!ui::AberturaDaJanela(evento))
        return;
    const auto dia = [](const QString &t) { return QDate::fromString(t.trimmed(), u"dd/MM/yyyy"_s); };
    try {
        m_linhas = ConsultasDoAtendimento(m_contexto.DM().Conexao()).Ranking(dia(ini), dia(fin));
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    DBGrid1->setRowCount(int(m_linhas.size()));
    for (int i = 0; i < int(m_linhas.size()); ++i) {
        const LinhaDoRanking &l = m_linhas[i];
        const QStringList v{l.operador, QString::number(l.atendimentos), QString::number(l.resolvidos),
                            QString::number(l.emAberto)};
        for (int c = 0; c < v.size(); ++c) {
            auto *item = new QTableWidgetItem(v[c]);
            if (c > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGrid1->setItem(i, c, item);
        }
    }
}

void TF_RankingAtd::Button2Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto grafico = ConsultasDoAtendimento::Grafico(m_linhas, ini, fin);
    QApplication::restoreOverrideCursor();
    m_contexto.Dialogos().MostrarGrafico(grafico);
}

} // namespace vx::registers

#include "finance/forms/ClassificacaoContabil.h"

#include "core/util/Exibicao.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/receivables/AnaliseFinanceira.h"

#include <QTableWidget>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

Currency MostrarClassificacaoContabil(QTableWidget *grade, const Balancete &balancete, QList<ContaDoResumo> &contas)
{
    contas.clear();
    grade->setRowCount(0);
    Currency soma;
    for (const LinhaDoBalancete &l : balancete.linhas) {
        contas << ContaDoResumo{l.codred, l.codcta, l.decta, l.tipo, l.valor};
        const int i = grade->rowCount();
        grade->insertRow(i);
        const QStringList c{QString::number(l.codred), l.codcta, l.decta, DinheiroExibido(l.valor), l.tipo};
        for (int j = 0; j < c.size(); ++j)
            grade->setItem(i, j, Celula(c[j]));
        if (l.tipo == u"A"_s)
            soma += l.valor;
    }
    return soma;
}

} // namespace vx::finance::forms

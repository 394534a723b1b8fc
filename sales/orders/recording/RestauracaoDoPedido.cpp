#include "sales/orders/recording/RestauracaoDoPedido.h"

#include "core/db/Session.h"
#include "core/util/Celulas.h"

#include <QSet>
#include <QSqlQuery>

namespace vx::sales::pedidos {

PedidoRestaurado RestaurarPedido(Session &s, const ArquivosDoPedido &arquivos)
{
    PedidoRestaurado r;
    const ArquivosDoPedido::Lidos lidos = arquivos.lertxt();
    r.erro = lidos.erro;
    // The rows with raw materials of their own in the formula file.
    QSet<int> comFormula;
    for (const CamposDaLinha &f : lidos.formulas)
        if (f.contains(QStringLiteral("item")))
            comFormula.insert(f.value(QStringLiteral("item")).toInt());
    int registro = 0;
    for (const CamposDaLinha &linha : lidos.itens) {
        QSqlQuery q = s.exec(
            QStringLiteral("SELECT I.PRECO, I.PRECOMIN, I.PRECOATAC, I.ITPRODSN, I.FIXAFORM, I.VENDMULTEMB, I.QTEMBITEM, "
                           "I.RECPRCFORM, (SELECT COALESCE(SUM(S.SALDO), 0) FROM T_SALDOIT S WHERE S.CDITEM = I.CDITEM "
                           "AND S.EMPITEM = I.CDEMP), (SELECT S.SALDO FROM T_SALDOIT S WHERE S.CDITEM = I.CDITEM AND "
                           "S.EMPITEM = I.CDEMP AND S.CDEMP = ?), I.SERVICOSN, I.DEITEM FROM T_ITENS I WHERE I.CDITEM = ? "
                           "ORDER BY I.CDEMP"),
            {linha.value(QStringLiteral("cdemp_iv")), linha.value(QStringLiteral("cditem_iv"))});
        // The product whose description is the line's as the file holds it:
        // one with a character the file cannot keep is still found, and the
        // row takes its description from the register.
        const QString descricao = linha.value(QStringLiteral("deitem_iv")).toString().trimmed();
        bool achado = false;
        while (!achado && q.next()) {
            const QString doCadastro = q.value(11).toString().trimmed();
            achado = doCadastro == descricao || ArquivosDoPedido::DescricaoNoArquivo(doCadastro) == descricao;
        }
        if (!achado) {
            // The restore ends here, before the line whose product code or
            // company could not be read: that line was never reached.
            r.interrompido = true;
            r.erro.clear();
            return r;
        }
        CamposDaLinha i = linha;
        i.insert(QStringLiteral("deitem_iv"), q.value(11).toString().trimmed());
        const Currency minimo = ValorDaCelula(q.value(1));
        const Currency atacado = ValorDaCelula(q.value(2));
        // A row priced by its formula was given the sums over its raw
        // materials: those are its list, minimum and wholesale prices, not
        // the register's; one its line holds no number for is today's.
        const bool pelaFormula = MarcaSim(q.value(7).toString()) && linha.contains(QStringLiteral("item")) &&
                                 comFormula.contains(linha.value(QStringLiteral("item")).toInt());
        const auto preco = [&](const QString &nome, const Currency &doCadastro) {
            if (!pelaFormula || !linha.contains(nome))
                i.insert(nome, doCadastro.toVariant());
        };
        preco(QStringLiteral("precven_iv"), ValorDaCelula(q.value(0)));
        preco(QStringLiteral("precmin_iv"), minimo);
        preco(QStringLiteral("precoatac"), atacado > minimo ? minimo : atacado);
        i.insert(QStringLiteral("Precomin"), minimo.toVariant());
        i.insert(QStringLiteral("itprodSN"), q.value(3).toString());
        i.insert(QStringLiteral("FixaForm"), q.value(4).toString());
        i.insert(QStringLiteral("VendMultEmb"), q.value(5).toString());
        const QVariant embalagem = linha.value(QStringLiteral("qtdemb"));
        i.insert(QStringLiteral("qtdemb"), embalagem.isValid() ? embalagem : ValorDaCelula(q.value(6)).toVariant());
        i.insert(QStringLiteral("RecPrcForm"), q.value(7).toString());
        i.insert(QStringLiteral("saldogeral"), ValorDaCelula(q.value(8)).toVariant());
        i.insert(QStringLiteral("saldolocal"), ValorDaCelula(q.value(9)).toVariant());
        i.insert(QStringLiteral("servicosn"), q.value(10).toString());
        i.insert(QStringLiteral("registro"), ++registro);
        r.itens << i;
    }
    if (!r.erro.isEmpty())
        return r;
    r.formulas = lidos.formulas;
    QSet<int> retirados;
    // The row last when the rows came back, the one an unreadable item
    // number stands for.
    const QVariant ultimo = r.itens.isEmpty() ? QVariant() : r.itens.last().value(QStringLiteral("registro"));
    for (const QString &ilegivel : lidos.formulasIlegiveis) {
        if (r.itens.isEmpty())
            break;
        // The line's own item number names its row when it can be read;
        // otherwise the last row restored stands for it.
        bool numero = false;
        const int item = ilegivel.mid(446, 5).trimmed().toInt(&numero);
        // Another unreadable raw material of a row already taken out costs
        // no other row.
        if (numero && retirados.contains(item))
            continue;
        qsizetype k = -1;
        for (qsizetype j = 0; j < r.itens.size(); ++j) {
            const CamposDaLinha &l = r.itens.at(j);
            if (numero ? l.contains(QStringLiteral("item")) && l.value(QStringLiteral("item")).toInt() == item
                       : l.value(QStringLiteral("registro")) == ultimo)
                k = j;
        }
        // A number no restored row carries names a row that did not come
        // back (its own line or its link could not be read): no other row
        // stands for it. Nor does any for an unreadable number once the last
        // row is out: the row before it is as sound as the rest.
        if (k < 0)
            continue;
        const CamposDaLinha removido = r.itens.takeAt(k);
        if (removido.contains(QStringLiteral("item")))
            retirados.insert(removido.value(QStringLiteral("item")).toInt());
        r.mensagens << QStringLiteral("Houve um problema ao importar a fórmula do item: \r%1-%2")
                           .arg(removido.value(QStringLiteral("cditem_iv")).toString(),
                                removido.value(QStringLiteral("deitem_iv")).toString().trimmed());
    }
    return r;
}

} // namespace vx::sales::pedidos

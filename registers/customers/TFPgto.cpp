#include "registers/customers/TFPgto.h"

#include "core/db/Session.h"
#include "core/orm/Record.h"

namespace vx::registers {

DerivadosDaCondicao DerivarCondicao(const QString &defpg, int linhasDeParcelas)
{
    DerivadosDaCondicao d;
    d.ParcelasBoleto = linhasDeParcelas;
    // The instalments' "X" in either case: "3x" is three instalments as
    // "3X" is.
    const qsizetype x = defpg.indexOf(u'X', 0, Qt::CaseInsensitive);
    if (x < 0 || linhasDeParcelas > 0)
        return d;
    bool numero = false;
    const int parcelas = defpg.left(x).trimmed().toInt(&numero);
    if (!numero)
        return d;
    d.Cartao = QStringLiteral("S");
    d.ParcelasCartao = parcelas;
    return d;
}

std::unique_ptr<TFPgto> CarregarFormaPagamento(Session &session, int cdfpg)
{
    QSqlQuery q = session.exec(QStringLiteral("SELECT F.CDFPG, F.DEFPG, F.RESTRV, F.DISP_BLOQ, F.CODRED, F.IMPEXPSN, "
                                              "F.DISPVEN, F.ENVIAPALM, F.CODTAB, F.ATIVOSN, F.DTALTFPG, %1, "
                                              "(SELECT COUNT(*) FROM T_FPGTO2 P WHERE P.CDFPGTO = F.CDFPG) "
                                              "FROM T_FPGTO F WHERE F.CDFPG = ?")
                                   .arg(session.dialect().now()),
                               {cdfpg});
    if (!q.next())
        return nullptr;
    auto texto = [&](int i, const char *seNulo) {
        return q.value(i).isNull() ? QString::fromLatin1(seNulo) : q.value(i).toString();
    };
    auto f = std::make_unique<TFPgto>();
    f->setcdfpg(q.value(0).toInt());
    f->setdefpg(q.value(1).toString().trimmed().left(30).trimmed());
    f->setRestrv(texto(2, "S"));
    f->setdisp_bloq(texto(3, "N"));
    f->setcodred(q.value(4).toInt());
    f->setimpExpsn(texto(5, "N"));
    f->setdispven(texto(6, "N"));
    f->setenviapalm(texto(7, "N"));
    f->setcodtab(q.value(8).toInt());
    f->setativosn(texto(9, "N"));
    f->setDtAltFPG(orm::convertTo(orm::ValueType::DateTime, q.value(q.value(10).isNull() ? 11 : 10)).toDateTime());
    const DerivadosDaCondicao d = DerivarCondicao(q.value(1).toString(), q.value(12).toInt());
    f->setCartao(d.Cartao);
    f->setParcelasCartao(d.ParcelasCartao);
    f->setParcelasBoleto(d.ParcelasBoleto);
    return f;
}

} // namespace vx::registers

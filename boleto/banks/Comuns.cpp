#include "boleto/banks/Comuns.h"

#include "boleto/engine/Boleto.h"
#include "boleto/engine/Titulo.h"
#include "core/util/Error.h"

namespace vx::boleto {

QString cepDoRegistro(const QString &cep, const Titulo &t)
{
    const QString d = Texto::digitos(cep);
    if (d.size() > 8)
        throw Error(QStringLiteral("O CEP do pagador do %1 (\"%2\") tem mais de oito dígitos.").arg(t.identificacao(), cep));
    return d.isEmpty() ? QString() : d.rightJustified(8, u'0');
}

QString diasDoCampo(qint64 dias, int largura, const QString &campo, const Titulo &t)
{
    qint64 limite = 1;
    for (int i = 0; i < largura; ++i)
        limite *= 10;
    if (dias < 0 || dias >= limite)
        throw Error(QStringLiteral("O campo %1 do %2 não cabe em %3 dígitos (%4 dias); o banco não aceita esse prazo.")
                        .arg(campo, t.identificacao())
                        .arg(largura)
                        .arg(dias));
    return QString::number(dias).rightJustified(largura, u'0');
}

} // namespace vx::boleto

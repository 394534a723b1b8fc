#include "core/shell/VariantesDoTelefone.h"

#include "core/util/TextFold.h"

namespace vx::shell {

namespace {

void AdicionaSemRepetir(QStringList &lista, const QString &numero)
{
    if (!numero.isEmpty() && !lista.contains(numero))
        lista.append(numero);
}

} // namespace

VariantesDoTelefone GerarVariantesDoTelefone(const QString &telefone)
{
    const QString d = TextFold::digitsOnly(telefone);
    VariantesDoTelefone v;
    switch (d.size()) {
    case 0:
        break;
    case 8:
        AdicionaSemRepetir(v.numeros, d);
        AdicionaSemRepetir(v.numeros, u'9' + d);
        break;
    case 9:
        AdicionaSemRepetir(v.numeros, d);
        AdicionaSemRepetir(v.numeros, d.mid(1));
        break;
    case 10: {
        v.ddd = d.left(2);
        const QString local = d.mid(2);
        AdicionaSemRepetir(v.numeros, local);
        AdicionaSemRepetir(v.numeros, u'9' + local);
        break;
    }
    case 11: {
        v.ddd = d.left(2);
        const QString local = d.mid(2);
        AdicionaSemRepetir(v.numeros, local);
        AdicionaSemRepetir(v.numeros, local.mid(1));
        break;
    }
    default:
        AdicionaSemRepetir(v.numeros, d);
        break;
    }
    return v;
}

} // namespace vx::shell

#pragma once

#include <QList>
#include <QString>

namespace vx {
class Session;
}

namespace vx::registers {

// The postal-code search: rows of T_CEP whose street, district and city
// contain each text given (an empty one asks nothing), in street, district
// and city order, a page at a time.
struct FiltroDeCep
{
    QString logradouro, bairro, cidade;
};

struct CepEncontrado
{
    int codigo = 0;
    QString cep, endereco, complemento, bairro, cidade, uf;
};

QList<CepEncontrado> BuscarCeps(Session &session, const FiltroDeCep &filtro, int pagina, int porPagina);

} // namespace vx::registers

#pragma once

#include "core/util/Currency.h"
#include "core/util/VendrixForward.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vx::registers {

// One buyer or indicator of customers (t_cadindic).
struct Indicador
{
    int cdindic = 0; // 0: a new one
    int cdemp = 0;
    QString deindic, apelindic, profindic, endind, bairind, cepind, bcoind, ageind, ctaind, opctaind, celind, caubr;
    QString cnpjCpf; // as typed or shown; stored as its digits
    Currency comindic;
    int venind = 0;  // the salesperson's code
};

// A salesperson of the list: the code in three digits (more when it has
// more), " - " and the name.
struct VendedorDoIndicador
{
    int cdven = 0;
    QString deven;
    QString Texto() const;
};

// "Cadastro de Indicadores de Clientes": its list, checks and writes. The
// rights are the menu's "Cadastro de Indicador - Incluir" and "… - Alterar".
class CadastroDeIndicadores
{
public:
    CadastroDeIndicadores(Session &session, const shell::DireitosDoUsuario &direitos)
        : m_session(session), m_direitos(direitos)
    {
    }

    static QString DireitoDeIncluir();
    static QString DireitoDeAlterar();

    // Every row, by code.
    QList<Indicador> Listar();
    // The distinct professions already used, trimmed.
    QStringList Profissoes();
    // The active salespeople, by code.
    QList<VendedorDoIndicador> VendedoresAtivos();
    // The salesperson's name, empty when there is none.
    QString NomeDoVendedor(int cdven);
    // The code of another row with the same name (or nickname), 0 when none.
    int CodigoComMesmoNome(const QString &nome, int exceto);
    int CodigoComMesmoApelido(const QString &apelido, int exceto);

    // Inserts (with the company `empresa`, key read back) or updates the
    // row of its code; needs the right to include or to change. Refused
    // without a name or a nickname ("Informe o Nome e o Apelido do
    // indicador!").
    int Salvar(Indicador &i, int empresa);

    // 14 digits as a CNPJ, 11 as a CPF, anything else as given.
    static QString DocumentoFormatado(const QString &documento);

private:
    int codigoComMesmo(const QString &coluna, const QString &texto, int exceto);

    Session &m_session;
    const shell::DireitosDoUsuario &m_direitos;
};

} // namespace vx::registers

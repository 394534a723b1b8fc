#pragma once

#include "core/db/ConnectionFile.h"

#include <QString>

#include <optional>

namespace vx::installer {

// The text a field shows after a change, from what it holds now (each "*"
// of a mask takes the next digit, so a number typed halfway shows half a
// mask and digits beyond the mask are dropped): the phone
// and postal-code masks once more than 3 digits are typed, the CPF mask
// for 3 to 11 digits and the CNPJ mask from 14; otherwise the text as typed.
QString FormatarTelefone(const QString &texto);
QString FormatarCep(const QString &texto);
QString FormatarCpfCnpj(const QString &texto);

// One "@", not first; after it a "." that is neither the first nor the last
// character of that part; no spaces; on the trimmed text.
bool EmailInformadoValido(const QString &email);

// The window's fields that a check can send the focus to.
enum class CampoDaTela {
    Telefone,
    ConfirmacaoTelefone,
    Email,
    ConfirmacaoEmail,
    Senha,
    ConfirmacaoSenha,
    Servidor,
    Porta,
    Banco,
    Administrador,
    Papel,
    SenhaDoPapel,
    ConfirmacaoDoPapel,
};

struct FalhaDaTela
{
    QString mensagem;
    CampoDaTela campo;
};

// What the contact and database group hold, as typed.
struct DadosDaTela
{
    QString telefone;
    QString confirmacaoTelefone;
    QString email;
    QString confirmacaoEmail;
    QString senha;
    QString confirmacaoSenha;
    bool postgres = false;
    QString servidor;
    QString porta;
    QString banco;
    QString administrador;
    QString papel = UsuarioPadraoDaConexao();
    QString senhaDoPapel;
    QString confirmacaoDoPapel;
};

// The checks before a run, in their order; the first that fails.
std::optional<FalhaDaTela> ValidarDadosDaTela(const DadosDaTela &d);

// A password for the application's database login when the person at the
// machine lets the installer choose one: 20 letters and digits from the
// system's random source.
QString GerarSenhaDoPapel();

} // namespace vx::installer

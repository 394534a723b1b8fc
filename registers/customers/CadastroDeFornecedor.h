#pragma once

#include "core/entities/TT_FOR.h"
#include "registers/customers/GravacaoDoCliente.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace vx {
class Session;
}

namespace vx::registers {

// The supplier register's typing masks: the digits of a CPF laid into
// "***.***.***-**" while the text has 3 to 11 characters, of a CNPJ into
// "**.***.***/****-**" from 14 characters on (12 and 13 are left alone); a
// postal code into "**.***-***" from 3 characters. A mask stops with the
// last digit, so no separator trails.
QString MascaraDoDocumento(const QString &texto);
QString MascaraDoCep(const QString &texto);

// What the supplier register holds when "&Salvar" is pressed.
struct FichaDoFornecedor
{
    TT_FOR fornecedor;
    bool novo = true;
    // The state, city and district boxes, which the supplier row takes.
    QString uf, cidade, bairro;
    int empresaCadastro = 1; // "Empresa Cad:"
};

struct AmbienteDoFornecedor
{
    QString usuario;
    int empresaLogada = 1;
    bool replica = false;           // replicaSN is not "N"
    bool valcadcli = false;         // VALCADCLI "S"
    bool integrarClientes = false;  // RepreSN or RevInsRec: the customer link is kept
    QDateTime agora;
};

// The supplier register's reads and writes.
class CadastroDeFornecedor
{
public:
    CadastroDeFornecedor(Session &session, AmbienteDoFornecedor ambiente);

    // The supplier of that code in that company; none otherwise.
    std::optional<TT_FOR> Carregar(int cdfor, int cdemp);

    // "Fornecedor já cadastrado com o Código/Nome <code> - <name>" for
    // another supplier with this document (digits) and registration; empty
    // when there is none or the document starts with nine zeros.
    QString FornecedorIdentico(const QString &documento, const QString &inscricao);

    // Whether a supplier of any company has this name (blanks around it
    // and the case of its letters aside).
    bool NomeCadastrado(const QString &nome);

    // Checks in order (registration, name, the registration against the
    // state, the identical supplier), raising RecusaDoCliente with the
    // field to focus; then writes the supplier (key read back) and, for a
    // new supplier of a shop that links suppliers to customers, the copy in
    // the customer register when `copiarParaClientes` says so (it is asked
    // before anything is written, and only when no identical customer
    // exists), all in one transaction. Returns the supplier's code.
    int Salvar(FichaDoFornecedor &ficha, const std::function<bool()> &copiarParaClientes);

    // Deletes the supplier in one statement, refused with "Erro!, Existe
    // movimento para este fornecedor!" while the company holds a purchase
    // order or a payable of it.
    void Excluir(int cdfor, int cdemp);

private:
    Session &m_session;
    AmbienteDoFornecedor m_ambiente;
};

} // namespace vx::registers

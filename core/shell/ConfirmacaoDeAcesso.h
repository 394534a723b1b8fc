#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace vx {
class ControleDeTentativas;
class Session;
class TT_VENDE;
}

namespace vx::shell {

// The rules of "Confirme seu acesso": a code names a salesperson (t_vende)
// or a user (t_users.codigo), and the typed password is checked against
// that person's stored salted hash, with the program's attempt brake per
// person. The screen only shows what this finds.
class ConfirmacaoDeAcesso
{
public:
    enum class Quem { Vendedor, Usuario };

    ConfirmacaoDeAcesso(Session &conexao, ControleDeTentativas &tentativas);
    ~ConfirmacaoDeAcesso();

    // The code field was left: finds the person of the code (a code that is
    // not a number, or names nobody, leaves the name empty).
    void Localizar(Quem quem, const QString &codigo);
    void Limpar();
    // The last Localizar was for this kind of person and this code (a
    // salesperson and a user may share a number: they are two people).
    bool localizou(Quem quem, const QString &codigo) const;

    // The trimmed name to show (DEVEN or CDUSU); empty when nobody was found.
    QString nome() const { return m_nome; }
    bool encontrado() const { return !m_nome.isEmpty(); }
    // 1 when the salesperson's TIPOVEN is "I", otherwise 2.
    int tipoven() const { return m_tipoven; }
    // The salesperson looked up last, or null when no salesperson code was.
    const TT_VENDE *vendedor() const { return m_vendedor.get(); }
    std::unique_ptr<TT_VENDE> retirarVendedor();

    // True when the password is the found person's. Raises vx::Error while
    // the person must wait after repeated failures.
    bool Conferir(const QString &digitada);

    // The lookup of F2 for each kind of person.
    struct Busca
    {
        QString sql;
        QStringList titulos;
        int colunaDoRetorno = 0;
    };
    static Busca BuscaDe(Quem quem);

private:
    Session &m_conexao;
    ControleDeTentativas &m_tentativas;
    QString m_nome;
    QString m_senha;  // the stored hash of the code found
    QString m_chave;  // the person, for the attempt brake
    bool m_buscou = false;
    Quem m_quem = Quem::Vendedor;
    QString m_codigo;  // as given to Localizar, trimmed
    int m_tipoven = 2;
    std::unique_ptr<TT_VENDE> m_vendedor;
};

} // namespace vx::shell

#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A lazy dataflow graph: each node caches one value (or a list of values) computed by a
// plugged function from the nodes it reads, and computes only when asked after an
// invalidation. Nodes are shared: one input may feed many nodes. The graph must be acyclic.
namespace Neurons {

class ICacheable {
public:
    virtual ~ICacheable() = default;
    // Drops the cached value; with uncashAll, also the inputs' (never a rule's).
    virtual void Uncache(bool uncashAll) = 0;
};

class IComputable {
public:
    virtual ~IComputable() = default;
    // Recomputes the value now, leaving the cache flag alone.
    virtual void Compute() = 0;
};

class IComputingCacheable : public ICacheable, public IComputable {};

template <class T>
class IAiModule : public IComputingCacheable {
public:
    virtual T Extract() = 0;
};

template <class T>
class IMultiAiModule : public IComputingCacheable {
public:
    virtual std::vector<T> Extract() = 0;
};

template <class T>
using AiModuleRef = std::shared_ptr<IAiModule<T>>;
template <class T>
using MultiAiModuleRef = std::shared_ptr<IMultiAiModule<T>>;

template <class T>
class IMultiConnectedAiModule {
public:
    virtual ~IMultiConnectedAiModule() = default;
    virtual std::vector<T> GetExtracts() = 0;
    // Appends the input unless it is already connected.
    virtual void Add(AiModuleRef<T> neuron) = 0;
    virtual void Remove(const AiModuleRef<T>& neuron) = 0;
};

template <class T>
using SingleParameterAiDelegate = std::function<T(T)>;
template <class T>
using DoubleParameterAiDelegate = std::function<T(T, T)>;
template <class T>
using MultiParameterSingleResultDelegate = std::function<T(const std::vector<T>&, T)>;
template <class T>
using MultiParameterMultiResultDelegate = std::function<std::vector<T>(const std::vector<T>&, T)>;

// A constant: holds data and computes nothing.
template <class T>
class AiModule : public IAiModule<T> {
public:
    AiModule() = default;
    explicit AiModule(T data_) : data(std::move(data_)) {}

    bool cached = false;
    T data{};

    T Extract() override {
        if (!cached) {
            this->Compute();
            cached = true;
        }
        return data;
    }
    void Compute() override {}
    void Uncache(bool /*uncashAll*/) override { cached = false; }
};

// Applies its function to its own previous value once per invalidation: a value that
// accumulates or decays over the cycles.
template <class T>
class MethodAiModule : public AiModule<T> {
public:
    MethodAiModule() = default;
    explicit MethodAiModule(T data_) : AiModule<T>(std::move(data_)) {}
    MethodAiModule(T data_, SingleParameterAiDelegate<T> aiMethod_)
        : AiModule<T>(std::move(data_)), aiMethod(std::move(aiMethod_)) {}

    SingleParameterAiDelegate<T> aiMethod;

    void Compute() override { this->data = aiMethod(this->data); }
};

template <class T>
class SingleConnectedAiModule : public AiModule<T> {
public:
    SingleConnectedAiModule() = default;
    explicit SingleConnectedAiModule(AiModuleRef<T> connected_) : connected(std::move(connected_)) {}
    SingleConnectedAiModule(AiModuleRef<T> connected_, SingleParameterAiDelegate<T> aiMethod_)
        : connected(std::move(connected_)), aiMethod(std::move(aiMethod_)) {}

    AiModuleRef<T> connected;
    SingleParameterAiDelegate<T> aiMethod;

    void Compute() override { this->data = aiMethod(connected->Extract()); }
    void Uncache(bool uncashAll) override {
        this->cached = false;
        if (uncashAll) connected->Uncache(true);
    }
};

template <class T>
class DoubleConnectedAiModule : public AiModule<T> {
public:
    DoubleConnectedAiModule() = default;
    DoubleConnectedAiModule(AiModuleRef<T> connected1_, AiModuleRef<T> connected2_)
        : connected1(std::move(connected1_)), connected2(std::move(connected2_)) {}
    DoubleConnectedAiModule(AiModuleRef<T> connected1_, AiModuleRef<T> connected2_,
                            DoubleParameterAiDelegate<T> activatingFunction)
        : connected1(std::move(connected1_)),
          connected2(std::move(connected2_)),
          aiMethod(std::move(activatingFunction)) {}

    AiModuleRef<T> connected1;
    AiModuleRef<T> connected2;
    DoubleParameterAiDelegate<T> aiMethod;

    void Compute() override {
        // Named first, so the first input is computed first.
        T first = connected1->Extract();
        T second = connected2->Extract();
        this->data = aiMethod(std::move(first), std::move(second));
    }
    void Uncache(bool uncashAll) override {
        this->cached = false;
        if (!uncashAll) return;
        connected1->Uncache(true);
        connected2->Uncache(true);
    }
};

// A constant list.
template <class T>
class MultiAiModule : public IMultiAiModule<T> {
public:
    MultiAiModule() = default;
    explicit MultiAiModule(std::vector<T> data_) : data(std::move(data_)) {}

    bool cashed = false;
    std::vector<T> data;

    std::vector<T> Extract() override {
        if (!cashed) {
            this->Compute();
            cashed = true;
        }
        return data;
    }
    void Compute() override {}
    void Uncache(bool /*uncashAll*/) override { cashed = false; }
};

namespace detail {

// A missing rule reads as a constant holding the default value.
template <class T>
AiModuleRef<T> RuleOrDefault(AiModuleRef<T> rule) {
    return rule ? std::move(rule) : std::make_shared<AiModule<T>>();
}

// A node over a variable set of single-value inputs, read in list order, and a rule; Node is
// the single or the list node whose value the function gives.
template <class T, class Node, class Method>
class MultiConnected : public Node, public IMultiConnectedAiModule<T> {
public:
    MultiConnected() : rule(RuleOrDefault<T>(nullptr)) {}
    MultiConnected(AiModuleRef<T> rule_, Method aiMethod_)
        : rule(RuleOrDefault<T>(std::move(rule_))), aiMethod(std::move(aiMethod_)) {}

    std::vector<AiModuleRef<T>> connects;
    AiModuleRef<T> rule;
    Method aiMethod;

    std::vector<T> GetExtracts() override {
        std::vector<T> values;
        values.reserve(connects.size());
        for (const auto& input : connects) values.push_back(input->Extract());
        return values;
    }
    void Add(AiModuleRef<T> neuron) override {
        if (std::find(connects.begin(), connects.end(), neuron) == connects.end())
            connects.push_back(std::move(neuron));
    }
    void Remove(const AiModuleRef<T>& neuron) override {
        auto found = std::find(connects.begin(), connects.end(), neuron);
        if (found != connects.end()) connects.erase(found);
    }
    void Compute() override {
        std::vector<T> values = GetExtracts();
        this->data = aiMethod(values, rule->Extract());
    }
    void Uncache(bool uncashAll) override {
        Node::Uncache(false);
        if (!uncashAll) return;
        for (const auto& input : connects) input->Uncache(true);
    }
};

}  // namespace detail

template <class T>
class MultiConnectedAiModule
    : public detail::MultiConnected<T, AiModule<T>, MultiParameterSingleResultDelegate<T>> {
public:
    using detail::MultiConnected<T, AiModule<T>, MultiParameterSingleResultDelegate<T>>::MultiConnected;
};

template <class T>
class SingleConnectedMultiAiModule : public MultiAiModule<T> {
public:
    SingleConnectedMultiAiModule() : rule(detail::RuleOrDefault<T>(nullptr)) {}
    explicit SingleConnectedMultiAiModule(MultiAiModuleRef<T> connected_)
        : connected(std::move(connected_)), rule(detail::RuleOrDefault<T>(nullptr)) {}
    SingleConnectedMultiAiModule(MultiAiModuleRef<T> connected_, AiModuleRef<T> rule_,
                                 MultiParameterMultiResultDelegate<T> aiMethod_)
        : connected(std::move(connected_)),
          rule(detail::RuleOrDefault<T>(std::move(rule_))),
          aiMethod(std::move(aiMethod_)) {}

    MultiAiModuleRef<T> connected;
    AiModuleRef<T> rule;
    MultiParameterMultiResultDelegate<T> aiMethod;

    void Compute() override {
        std::vector<T> values = connected->Extract();
        this->data = aiMethod(values, rule->Extract());
    }
    void Uncache(bool uncashAll) override {
        this->cashed = false;
        if (uncashAll) connected->Uncache(true);
    }
};

template <class T>
class MultiConnectedMultiAiModule
    : public detail::MultiConnected<T, MultiAiModule<T>, MultiParameterMultiResultDelegate<T>> {
public:
    using detail::MultiConnected<T, MultiAiModule<T>, MultiParameterMultiResultDelegate<T>>::MultiConnected;
};

// Gathers several outputs under one invalidation; computes nothing.
class UncachePoint : public ICacheable {
public:
    std::vector<std::shared_ptr<ICacheable>> points;

    void Uncache(bool uncashAll) override {
        for (const auto& point : points) point->Uncache(uncashAll);
    }
};

}  // namespace Neurons
